#pragma once
// Whether the window's surface can be memory of the program's own that the X server maps by a
// file descriptor (x11_surface.h), from what the server and the connection to it offer. Where it
// cannot, SDL's own surface is used.

namespace tovan {

struct X11SurfaceOffer {
  bool unix_socket = false;  // descriptors pass only over a local socket, never over TCP
  int shm_major = 0;         // the MIT-SHM version the server speaks; 0.0 where it has none
  int shm_minor = 0;
  // The window's visual: TrueColor, or DirectColor, which SDL prefers where the server has it
  // and gives a colour map that maps each channel to itself. Either way the channels are at
  // these masks, as in SDL's own surface.
  bool channels_at_masks = false;
  unsigned long red_mask = 0, green_mask = 0, blue_mask = 0;
  int depth = 0;                  // the window's depth
  int bits_per_pixel = 0;         // of the server's images at that depth
  bool server_lsb_first = false;  // the server's image byte order
};

// True where the server attaches a descriptor (MIT-SHM 1.2 or later, on a local socket) and
// the window's pixels are XRGB8888 as this machine lays out 32-bit words, the format the
// slide area is drawn in.
bool CanShareSurfaceByDescriptor(const X11SurfaceOffer& offer);

}  // namespace tovan
