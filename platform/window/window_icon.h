#pragma once
// The window's identity on the desktop: the project's own icon, and the name by which docks
// and task bars tie the window to the desktop entry.

struct SDL_Window;

namespace tovan {

// The desktop entry's name (packaging/io.github.tovan.Tovan.desktop): the window's class on
// X11 (WM_CLASS) and its app id on Wayland.
inline constexpr const char* kDesktopId = "io.github.tovan.Tovan";

// Gives `window` the project's icon (packaging/icons/48.png), whose pixels the build
// embeds in the program: nothing is read or decoded at run time. Where the build could not
// embed them (a cross build), the window keeps the window system's default icon.
void SetWindowIcon(SDL_Window* window);

}  // namespace tovan
