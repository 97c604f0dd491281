#pragma once
// The window system's own handles of an SDL window (its display, its window or surface), as
// SDL gives them: the one way the systems built on SDL's (x11/, wayland/) reach them.

#include <SDL.h>
#include <SDL_syswm.h>
#undef Status  // Xlib's name for int, which would hide the platform's own

namespace tovan {

// Fills `info` with `window`'s handles on `system`; false where SDL cannot say them, or the
// window is on another system than the one whose handles the caller reads.
inline bool NativeWindowOn(SDL_Window* window, SDL_SYSWM_TYPE system, SDL_SysWMinfo* info) {
  SDL_VERSION(&info->version);
  return SDL_GetWindowWMInfo(window, info) == SDL_TRUE && info->subsystem == system;
}

}  // namespace tovan
