#pragma once
// SDL's own window surface (window_surface.h): where the window system offers the program no
// surface of its own, and from the moment it refuses one after all.

#include "platform/surface/window_surface.h"

struct SDL_Window;
struct SDL_Surface;

namespace tovan {

// Maps in `surface`'s pixels ready for writing and fills them black (a new surface is black
// already, but the first write to each page new to the process costs more than the kernel's
// mapping of it shows). Nothing where `surface` is null.
void FillBlack(SDL_Surface* surface);

class SdlSurface final : public WindowSurface {
 public:
  // `window` must outlive it.
  explicit SdlSurface(SDL_Window* window) : window_(window) {}

  void StartPreparing() override;
  void FinishPreparing() override {}
  bool ReadyForDrawing() override { return true; }
  SDL_Surface* ForDrawing() override;
  Status Show() override;
  void TakeNews() override {}
  void Release() override {}

 private:
  SDL_Window* window_;
};

}  // namespace tovan
