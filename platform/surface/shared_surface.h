#pragma once
// A surface of XRGB8888 pixels in shared file memory (a memfd) that a display server maps
// through a file descriptor: the program's own surface on X11 (x11/x11_surface.h) and its
// buffers on Wayland (wayland/wayland_surface.h). Linux's (shared_surface_linux.cc); built
// where one of those systems is.
//
// Shared file memory, unlike a System V segment, the kernel maps up to 16 pages a fault; this
// process maps all of it in, writable, as it makes it, and the kernel has zeroed it (black).

#include <cstddef>

struct SDL_Surface;

namespace tovan {

class SharedSurface {
 public:
  SharedSurface() = default;  // none
  ~SharedSurface() { Release(); }
  SharedSurface(const SharedSurface&) = delete;
  SharedSurface& operator=(const SharedSurface&) = delete;

  // Replaces the surface by a black one of `width` x `height` pixels, sealed at its size (the
  // server maps the same file, which can then never be cut short under it). False, with none
  // left, where the system refuses.
  bool Make(int width, int height);

  // The file's descriptor, given away: the one who takes it closes it (xcb once it has sent
  // it; the caller once the compositor was sent a copy). -1 once taken.
  int TakeDescriptor();

  // No surface; safe to call more than once.
  void Release();

  SDL_Surface* surface() const { return surface_; }  // drawn through; the pixels are not its own
  std::size_t bytes() const { return bytes_; }
  int pitch() const;

 private:
  int fd_ = -1;
  void* pixels_ = nullptr;
  std::size_t bytes_ = 0;
  SDL_Surface* surface_ = nullptr;
};

}  // namespace tovan
