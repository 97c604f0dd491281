#pragma once
// On X11, the window's surface as memory of the program's own that the X server maps through a
// file descriptor (MIT-SHM 1.2), put on screen with a shared-memory put.
//
// SDL's own surface is a System V shared memory segment, and the server's first read of such a
// segment faults in its pages one by one: the kernel maps no neighbouring pages around a fault
// in one, and at twice the layout's scale the server spends a visible time on it after the
// window is mapped. The surface here is shared file memory (surface/shared_surface.h).

#include <cstdint>
#include <memory>

#include "platform/surface/shared_surface.h"

struct SDL_Window;
struct SDL_Surface;
struct _XDisplay;  // Xlib's Display
struct xcb_connection_t;

namespace tovan {

class X11Surface {
 public:
  // The surface of `window` at its client size, black; null where the window is not on an X
  // server, the server cannot take a surface this way (x11_surface_choice.h), or it refuses this
  // one. Makes a few round trips to the server.
  static std::unique_ptr<X11Surface> ForWindow(SDL_Window* window);
  ~X11Surface();
  X11Surface(const X11Surface&) = delete;
  X11Surface& operator=(const X11Surface&) = delete;

  // The surface to draw into, at the window's client size as SDL last heard it: made anew
  // (black) after the window manager gave the window another size. Null where the server
  // refused the new one; there is then no surface left, and SDL's must serve.
  SDL_Surface* AtWindowSize();

  // The whole surface into the window. The server has read all of it when this returns, so
  // the next drawing may go into the same memory at once.
  void Show();

  // Asks the server to read every page of the surface, as the window's first showing would, and
  // returns without waiting: done while the slides decode, the server's page faults overlap
  // with them. Nothing is drawn. The program must make no other X requests until
  // FinishEarlyRead, which waits for the server to be done.
  void StartEarlyRead();
  void FinishEarlyRead();

 private:
  X11Surface(SDL_Window* window, _XDisplay* display, std::uint32_t x_window, int depth);
  bool Make(int width, int height);  // replaces the surface by a black one of this size
  void Release();                    // no surface; safe to call more than once
  void WaitForServer();              // a round trip: the server has done every request before it

  SDL_Window* window_;
  _XDisplay* display_;
  xcb_connection_t* connection_;
  std::uint32_t x_window_;
  std::uint32_t gc_;
  int depth_;
  // The surface now: mapped here and attached by the server as `segment_`.
  SharedSurface memory_;
  std::uint32_t segment_ = 0;
};

}  // namespace tovan
