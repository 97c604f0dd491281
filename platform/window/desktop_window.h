#pragma once
// The window made for the desktop it opens on: at the desktop's scale (desktop_scale.h; on
// Wayland the compositor's, wayland_desktop.h), fitted to its monitor (window_fit.h). At scale 1 on a screen with room to spare it is the
// client area's own size, centred.

struct SDL_Window;

namespace tovan {

// The main window, hidden, with `caption`; null (with SDL's error) if it cannot be made.
// Where the monitor's usable area cannot be had, the window is only scaled.
SDL_Window* CreateWindowForDesktop(const char* caption);

// Shows the window; where the desktop would otherwise be free to give it another size (a
// tiling Wayland compositor), its size is then fixed.
void ShowWindowOnDesktop(SDL_Window* window);

}  // namespace tovan
