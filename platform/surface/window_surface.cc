#include "platform/surface/window_surface.h"

#include <SDL.h>

#include <cstddef>
#include <string>

#include "platform/memory/page_hints.h"
#if defined(TOVAN_X11)
#include "platform/surface/x11_early_read.h"
#include "platform/surface/x11_surface.h"
#endif
#if defined(TOVAN_WAYLAND)
#include "platform/surface/wayland_surface.h"
#endif

namespace tovan {
namespace {

// Mapped in and filled black, although a new surface is black already: the first write to
// each page new to the process costs more than the kernel's mapping of it shows.
void FillBlack(SDL_Surface* surface) {
  if (surface == nullptr) return;
  MapInForWriting(surface->pixels, static_cast<std::size_t>(surface->pitch) * surface->h);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
}

Status DrawError() { return Status::Error(std::string("cannot draw: ") + SDL_GetError()); }

}  // namespace

WindowSurface::WindowSurface(SDL_Window* window) : window_(window) {
#if defined(TOVAN_WAYLAND)
  wayland_ = WaylandSurface::ForWindow(window);
#endif
#if defined(TOVAN_X11)
  own_ = X11Surface::ForWindow(window);
#endif
}

WindowSurface::~WindowSurface() { Release(); }

void WindowSurface::Release() {
#if defined(TOVAN_X11)
  sdl_early_read_.reset();
  own_.reset();
#endif
#if defined(TOVAN_WAYLAND)
  wayland_.reset();
#endif
}

void WindowSurface::StartPreparing() {
#if defined(TOVAN_WAYLAND)
  if (wayland_ != nullptr) {
    FillBlack(wayland_->AtWindowSize());  // shown only once drawn
    return;
  }
#endif
#if defined(TOVAN_X11)
  if (own_ != nullptr) {
    own_->StartEarlyRead();  // first: the server reads while this process fills
    FillBlack(own_->AtWindowSize());
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  FillBlack(surface);
  sdl_early_read_ = std::make_unique<SdlSurfaceEarlyRead>();
  sdl_early_read_->Start(window_, surface);
#else
  FillBlack(SDL_GetWindowSurface(window_));
#endif
}

void WindowSurface::FinishPreparing() {
#if defined(TOVAN_X11)
  if (own_ != nullptr) own_->FinishEarlyRead();
  sdl_early_read_.reset();  // waits for the server
#endif
}

bool WindowSurface::ReadyForDrawing() {
#if defined(TOVAN_WAYLAND)
  if (wayland_ != nullptr) return wayland_->ReadyForDrawing();
#endif
  return true;
}

void WindowSurface::TakeNews() {
#if defined(TOVAN_WAYLAND)
  if (wayland_ != nullptr) wayland_->TakeNews();
#endif
}

SDL_Surface* WindowSurface::ForDrawing() {
#if defined(TOVAN_WAYLAND)
  if (wayland_ != nullptr) {
    SDL_Surface* surface = wayland_->AtWindowSize();
    if (surface == nullptr) SDL_SetError("no shared memory for the window's surface");
    return surface;
  }
#endif
#if defined(TOVAN_X11)
  if (own_ != nullptr) {
    if (SDL_Surface* surface = own_->AtWindowSize()) return surface;
    own_.reset();  // the server refused it at the window's new size: SDL's from now on
  }
#endif
  return SDL_GetWindowSurface(window_);  // a new one after the window changed
}

Status WindowSurface::Show() {
#if defined(TOVAN_WAYLAND)
  if (wayland_ != nullptr) {
    wayland_->Show();
    return Status::Ok();
  }
#endif
#if defined(TOVAN_X11)
  if (own_ != nullptr) {
    own_->Show();
    return Status::Ok();
  }
#endif
  return SDL_UpdateWindowSurface(window_) == 0 ? Status::Ok() : DrawError();
}

}  // namespace tovan
