#include "platform/sdl/sdl_window_system.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/surface/sdl_surface.h"
#include "platform/window/desktop_window.h"
#include "platform/window/window_icon.h"

namespace tovan {

SDL_Window* SdlWindowSystem::MakeWindow(const char* caption) { return CreateWindowForDesktop(caption, *this); }

void SdlWindowSystem::SetIcon(SDL_Window* window) { SetWindowIcon(window); }

void SdlWindowSystem::ShowWindow(SDL_Window* window) { SDL_ShowWindow(window); }

std::unique_ptr<WindowSurface> SdlWindowSystem::SurfaceFor(SDL_Window* window) {
  return std::make_unique<SdlSurface>(window);
}

void SdlWindowSystem::EndProgram() {
  // The process's end is what takes the window off the screen: the window system takes back
  // the window, its surface and the connection with the process. SDL's own teardown would
  // first make several round trips to the server that only put off what was asked for, and
  // would leave nothing behind that the process's end does not.
  std::fflush(nullptr);
  std::_Exit(EXIT_SUCCESS);
}

}  // namespace tovan
