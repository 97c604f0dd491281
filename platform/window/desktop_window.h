#pragma once
// The window made for the desktop it opens on: at the desktop's scale (desktop_scale.h, as the
// window system says it; on Wayland the compositor's), fitted to its monitor (window_fit.h). At
// scale 1 on a screen with room to spare it is the client area's own size, centred.

struct SDL_Window;

namespace tovan {

class WindowSystem;

// The main window, hidden, with `caption`, made as `system` says (its scale, its frame, its
// flags); null (with SDL's error) if it cannot be made. Where the monitor's usable area cannot
// be had, the window is only scaled.
SDL_Window* CreateWindowForDesktop(const char* caption, WindowSystem& system);

}  // namespace tovan
