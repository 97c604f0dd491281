#pragma once
// The window's pixels: the one owner of the surface the slide area is drawn into, and of how
// it gets on screen.
//
// On X11 the surface is memory of the program's own that the server takes by file descriptor
// (x11_surface.h), where the server offers that; SDL's window surface otherwise, and from the
// moment the server refuses the descriptor after all (an X proxy that drops it). On Wayland it
// is the program's own shared-memory buffers (wayland_surface.h). Each is filled black and, on
// X11, read once by the server while the slides decode: the first writes to a new surface's
// pages, and the server's first read of them, cost tens of milliseconds at twice the layout's
// scale, better spent beside the decoding than before slide 1 appears.

#include <memory>

#include "platform/platform.h"

struct SDL_Window;
struct SDL_Surface;

namespace tovan {

class X11Surface;
class SdlSurfaceEarlyRead;
class WaylandSurface;

class WindowSurface {
 public:
  // Chooses the surface for `window`, which must outlive it.
  explicit WindowSurface(SDL_Window* window);
  ~WindowSurface();
  WindowSurface(const WindowSurface&) = delete;
  WindowSurface& operator=(const WindowSurface&) = delete;

  // Fills the surface black and has the server read it, returning without waiting for the
  // server. Until FinishPreparing the program makes no other request of the window system.
  void StartPreparing();
  void FinishPreparing();

  // False while the window system still reads every surface there is room for (Wayland): the
  // picture is then drawn once one comes back (TakeNews), and the show goes on meanwhile.
  bool ReadyForDrawing();

  // The surface at the window's size now, to draw into: made anew after the window manager gave
  // the window another size. Null, with SDL's error, where there is none to be had.
  SDL_Surface* ForDrawing();

  // What was drawn into the surface, on screen.
  Status Show();

  // What the window system said of the surfaces meanwhile (which it has given back), handled;
  // after each pump of SDL's events.
  void TakeNews();

  // Gives the program's own surface back to the window system; before SDL closes the display.
  void Release();

 private:
  SDL_Window* window_;
#if defined(TOVAN_X11)
  std::unique_ptr<X11Surface> own_;  // null: SDL's surface
  std::unique_ptr<SdlSurfaceEarlyRead> sdl_early_read_;
#endif
#if defined(TOVAN_WAYLAND)
  std::unique_ptr<WaylandSurface> wayland_;
#endif
};

}  // namespace tovan
