/*
 * Draws through the surface SDL keeps for the window, fetched anew at each use; Show puts it on
 * screen.
 */
#include "platform/surface/sdl_surface.h"

#include <SDL.h>

#include <cstddef>
#include <string>

#include "platform/memory/page_hints.h"

namespace tovan {

void FillBlack(SDL_Surface* surface) {
  if (surface == nullptr) return;
  MapInForWriting(surface->pixels, static_cast<std::size_t>(surface->pitch) * surface->h);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
}

void SdlSurface::StartPreparing() { FillBlack(SDL_GetWindowSurface(window_)); }

// SDL owns the result: callers must not free it or keep it across a resize. Null when SDL fails.
SDL_Surface* SdlSurface::ForDrawing() {
  return SDL_GetWindowSurface(window_);  // a new one after the window changed
}

Status SdlSurface::Show() {
  if (SDL_UpdateWindowSurface(window_) == 0) return Status::Ok();
  return Status::Error(std::string("cannot draw: ") + SDL_GetError());
}

}  // namespace tovan
