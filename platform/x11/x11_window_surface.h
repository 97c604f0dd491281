#pragma once
// The window's surface on X11 (surface/window_surface.h): memory of the program's own that the
// server takes by file descriptor (x11_surface.h), where the server offers that; SDL's window
// surface otherwise, and from the moment the server refuses the descriptor after all (an X
// proxy that drops it). Either is read once by the server while the slides decode
// (x11_early_read.h).

#include <memory>

#include "platform/surface/window_surface.h"

struct SDL_Window;

namespace tovan {

class SdlSurface;
class SdlSurfaceEarlyRead;
class X11Surface;

class X11WindowSurface final : public WindowSurface {
 public:
  // `window` must outlive it.
  explicit X11WindowSurface(SDL_Window* window);
  ~X11WindowSurface() override;

  void StartPreparing() override;
  void FinishPreparing() override;
  bool ReadyForDrawing() override { return true; }
  SDL_Surface* ForDrawing() override;
  Status Show() override;
  void TakeNews() override {}
  void Release() override;

 private:
  SDL_Window* window_;
  std::unique_ptr<X11Surface> own_;  // null: SDL's
  std::unique_ptr<SdlSurface> sdl_;
  std::unique_ptr<SdlSurfaceEarlyRead> sdl_early_read_;
};

}  // namespace tovan
