#include "platform/window/desktop_window.h"

#include <SDL.h>

#include <cstdint>

#include "description/window_description.h"
#include "platform/window/window_fit.h"
#include "platform/window_system.h"

namespace tovan {
namespace {

// The frame the window will get: as the window manager says where it can be asked before the
// window is shown, as SDL knows it, or the layout's own.
FrameBorders FrameOf(SDL_Window* window, WindowSystem& system) {
  FrameBorders frame;
  if (system.AskFrame(window, &frame)) return frame;
  if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
      frame.top + frame.left + frame.bottom + frame.right > 0) {
    return frame;
  }
  return kLayoutFrame;
}

}  // namespace

SDL_Window* CreateWindowForDesktop(const char* caption, WindowSystem& system) {
  // Hidden until the slides are decoded.
  const std::uint32_t flags = SDL_WINDOW_HIDDEN | system.WindowFlags();
  SDL_Window* window =
      SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kClientWidth, kClientHeight, flags);
  if (window == nullptr) return nullptr;
  // The desktop's scale and frame are known only through a window. Where they call for
  // another size or place, the window is made again: resizing one waits for the window
  // manager before the first slide can appear, making one does not.
  const double scale = system.DesktopScale(window);
  SDL_Rect bounds;
  const int display = SDL_GetWindowDisplayIndex(window);
  const bool usable_known = display >= 0 && SDL_GetDisplayUsableBounds(display, &bounds) == 0;
  const ScreenArea usable{bounds.x, bounds.y, bounds.w, bounds.h};
  if (!usable_known || !MayNotFit(scale, usable)) {
    if (scale == 1) return window;
    SDL_DestroyWindow(window);
    return SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ClientWidthAt(scale),
                            ClientHeightAt(scale), flags);
  }
  const WindowFit fit = FitWindow(scale, usable, FrameOf(window, system));
  // SDL places the client area, where it knows the frame around it; on X11, before the window
  // is shown, it knows none, and the window manager puts the frame where the window is asked
  // to be.
  FrameBorders known;
  SDL_GetWindowBordersSize(window, &known.top, &known.left, &known.bottom, &known.right);
  SDL_DestroyWindow(window);
  return SDL_CreateWindow(caption, fit.frame_x + known.left, fit.frame_y + known.top, fit.client_width,
                          fit.client_height, flags);
}

}  // namespace tovan
