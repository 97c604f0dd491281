#include "platform/window/window_icon.h"

#include <SDL.h>

#include <cstddef>

#if defined(TOVAN_WINDOW_ICON)
namespace tovan {
// Made by tools/png_pixels.cc: rows of 4-byte pixels, R, G, B, A.
extern const unsigned char kWindowIconPixels[];
extern const std::size_t kWindowIconPixelsSize;
}  // namespace tovan
#endif

namespace tovan {

void SetWindowIcon(SDL_Window* window) {
#if defined(TOVAN_WINDOW_ICON)
  constexpr int kSide = 48;
  if (kWindowIconPixelsSize != std::size_t{kSide} * kSide * 4) return;
  // SDL copies the pixels into the window system's icon: the surface only lends them.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(kWindowIconPixels), kSide, kSide,
                                                         32, kSide * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;  // the window keeps a default icon: nothing else depends on it
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
#else
  (void)window;
#endif
}

}  // namespace tovan
