#pragma once
// The window sized and placed for the desktop it opens on: at the desktop's scale
// (desktop_scale.h), fitted to its monitor (window_fit.h). At scale 1 on a screen with room to
// spare it changes nothing.

struct SDL_Window;

namespace tovan {

// `window`: made hidden, at the client area's own size, centred. Call before its surface is
// first taken and before it is shown. Where the monitor's usable area cannot be had, the
// window is only scaled.
void SizeForDesktop(SDL_Window* window);

}  // namespace tovan
