#pragma once
// The window on a Wayland desktop, where it differs from elsewhere.
//
// The compositor scales windows to each output itself: the window is sized in the desktop's
// logical pixels, and SDL asked for a surface at the output's scale in device pixels
// (SDL_WINDOW_ALLOW_HIGHDPI), which the program draws itself (wayland_surface.h).
// SDL 2.26 makes every Wayland window that is not a Vulkan one an EGL window, loading the GL
// driver for a surface the program never uses; the window is made a Vulkan one instead, with
// the program itself answering the one question SDL asks of a Vulkan loader before it makes
// such a window (which surface extensions there are), so that no GL or Vulkan library loads.

#include <cstdint>

struct SDL_Window;

namespace tovan {

// The flags of a window on Wayland. Call after SDL_Init, before the window is made.
std::uint32_t WaylandWindowFlags();

// Once the window is shown: its size fixed (the least and the most it may have both its own),
// so that a tiling compositor floats it instead of tiling it. SDL passes the size on only to a
// window already shown.
void FixWaylandWindowSize(SDL_Window* window);

}  // namespace tovan
