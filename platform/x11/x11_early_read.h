#pragma once
// The X server's first read of a window surface, done early: the one way of asking for it, and
// SDL's surface read with it where the window's surface is SDL's, not the program's own
// (x11_surface.h, which reads its surface early itself).
//
// SDL hands the window's surface to the X server as a System V shared memory segment. The
// server's first drawing from it then faults in every page of its own view of the surface, one
// by one (the kernel maps no neighbouring pages around a fault in such a segment), after the
// window is mapped, while the user waits for slide 1. Having the server read the surface once
// while the slides are still decoding moves that work to where it overlaps with other work,
// and slide 1 appears sooner. Nothing is drawn, and nothing changes on screen.

#include <cstdint>

struct SDL_Window;
struct SDL_Surface;
struct _XDisplay;  // Xlib's Display
struct xcb_connection_t;

namespace tovan {

// Asks the server to read every page of `segment`, a surface of `width` x `height` pixels of
// `bytes_per_pixel` attached to it, and returns without waiting: one column of the surface into
// a pixmap of one column, every page's worth of pixels, with `gc` (made for `drawable`, of
// `depth`). Each surface reads itself early this way: SDL's (SdlSurfaceEarlyRead) and the program's
// own (x11_surface.h).
void RequestReadOfEveryPage(xcb_connection_t* connection, std::uint32_t drawable, std::uint32_t gc, int depth,
                            std::uint32_t segment, int width, int height, int bytes_per_pixel);

// Where `address` lies in a System V shared memory segment mapped into this process: the
// segment's id; otherwise -1.
int SharedSegmentAt(const void* address);

class SdlSurfaceEarlyRead {
 public:
  SdlSurfaceEarlyRead() = default;
  SdlSurfaceEarlyRead(const SdlSurfaceEarlyRead&) = delete;
  SdlSurfaceEarlyRead& operator=(const SdlSurfaceEarlyRead&) = delete;
  ~SdlSurfaceEarlyRead() { Finish(); }

  // Asks the X server to read every page of `surface`, the window's surface, and returns
  // without waiting. Does nothing where the window is not on an X server or its surface is not
  // shared memory. The program must make no other X requests until Finish.
  void Start(SDL_Window* window, SDL_Surface* surface);

  // Waits for the server to be done; a request it refused is of no consequence.
  void Finish();

 private:
  _XDisplay* display_ = nullptr;  // while started
};

}  // namespace tovan
