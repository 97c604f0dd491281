#pragma once
// The window in the browser: the page's canvas at the device pixels its place on the page
// covers (web_desktop_window.cc).

struct SDL_Window;

namespace tovan {

// The main window with `caption`, hidden; null (with SDL's error) if it cannot be made. The
// caption goes on the page's own title bar, and the keypad's characters are typed from now on
// (web_keypad_text.h).
SDL_Window* CreateWindowOnPage(const char* caption);

}  // namespace tovan
