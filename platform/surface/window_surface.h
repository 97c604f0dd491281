#pragma once
// The window's pixels: the surface the slide area is drawn into, and how it gets on screen.
// Each window system has its own (WindowSystem::SurfaceFor): SDL's window surface
// (sdl_surface.h), or memory of the program's own that the display server takes by file
// descriptor (x11/x11_window_surface.h, wayland/wayland_surface.h). Each is made ready, black,
// while the slides decode: the first writes to a new surface's pages, and where the server
// reads it early its first read of them, are better spent beside the decoding than before
// slide 1 appears.

#include "platform/status.h"

struct SDL_Surface;

namespace tovan {

class WindowSurface {
 public:
  virtual ~WindowSurface() = default;

  // Fills the surface black and, where the server can be asked to, has it read it, returning
  // without waiting for the server. Until FinishPreparing the program makes no other request
  // of the window system.
  virtual void StartPreparing() = 0;
  virtual void FinishPreparing() = 0;

  // False while the window system still reads every surface there is room for (Wayland): the
  // picture is then drawn once one comes back (TakeNews), and the show goes on meanwhile.
  virtual bool ReadyForDrawing() = 0;

  // The surface at the window's size now, to draw into: made anew after the window manager gave
  // the window another size. Null, with SDL's error, where there is none to be had.
  virtual SDL_Surface* ForDrawing() = 0;

  // What was drawn into the surface, on screen.
  virtual Status Show() = 0;

  // What the window system said of the surfaces meanwhile (which it has given back), handled;
  // after each pump of SDL's events.
  virtual void TakeNews() = 0;

  // Gives the program's own surface back to the window system; before SDL closes the display.
  virtual void Release() = 0;
};

}  // namespace tovan
