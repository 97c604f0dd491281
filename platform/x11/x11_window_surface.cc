#include "platform/x11/x11_window_surface.h"

#include <SDL.h>

#include "platform/surface/sdl_surface.h"
#include "platform/x11/x11_early_read.h"
#include "platform/x11/x11_surface.h"

namespace tovan {

X11WindowSurface::X11WindowSurface(SDL_Window* window)
    : window_(window), own_(X11Surface::ForWindow(window)), sdl_(std::make_unique<SdlSurface>(window)) {}

X11WindowSurface::~X11WindowSurface() { Release(); }

void X11WindowSurface::Release() {
  sdl_early_read_.reset();
  own_.reset();
}

void X11WindowSurface::StartPreparing() {
  if (own_ != nullptr) {
    own_->StartEarlyRead();  // first: the server reads while this process fills
    FillBlack(own_->AtWindowSize());
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  FillBlack(surface);
  sdl_early_read_ = std::make_unique<SdlSurfaceEarlyRead>();
  sdl_early_read_->Start(window_, surface);
}

void X11WindowSurface::FinishPreparing() {
  if (own_ != nullptr) own_->FinishEarlyRead();
  sdl_early_read_.reset();  // waits for the server
}

SDL_Surface* X11WindowSurface::ForDrawing() {
  if (own_ != nullptr) {
    if (SDL_Surface* surface = own_->AtWindowSize()) return surface;
    own_.reset();  // the server refused it at the window's new size: SDL's from now on
  }
  return sdl_->ForDrawing();
}

Status X11WindowSurface::Show() {
  if (own_ == nullptr) return sdl_->Show();
  own_->Show();
  return Status::Ok();
}

}  // namespace tovan
