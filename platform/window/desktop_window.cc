#include "platform/window/desktop_window.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "description/window_description.h"
#include "platform/window/desktop_scale.h"
#include "platform/window/window_fit.h"
#if defined(TOVAN_X11)
#include "platform/window/x11_desktop.h"
#endif
#if defined(TOVAN_WAYLAND)
#include "platform/window/wayland_desktop.h"
#endif

namespace tovan {
namespace {

double ScaleOfDesktop(SDL_Window* window) {
  const std::string driver = SDL_GetCurrentVideoDriver();
  ScaleSettings settings;
  std::string xft_dpi;
  if (driver == "x11") {
    settings.gdk_scale = std::getenv("GDK_SCALE");
#if defined(TOVAN_X11)
    xft_dpi = XftDpi(window);
    if (!xft_dpi.empty()) settings.xft_dpi = xft_dpi.c_str();
#endif
  } else if (driver == "windows") {
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0) settings.monitor_dpi = dpi;
  }
  return DesktopScale(settings);
}

// The frame the window will get: as the window manager says where it can be asked before the
// window is shown, as SDL knows it, or the layout's own.
FrameBorders FrameOf(SDL_Window* window) {
  FrameBorders frame;
#if defined(TOVAN_X11)
  if (AskFrameExtents(window, &frame)) return frame;
#endif
  if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
      frame.top + frame.left + frame.bottom + frame.right > 0) {
    return frame;
  }
  return kLayoutFrame;
}

// The flags of the window as the window system wants it made: hidden until the slides are
// decoded.
std::uint32_t WindowFlags() {
#if defined(TOVAN_WAYLAND)
  if (std::string(SDL_GetCurrentVideoDriver()) == "wayland") return SDL_WINDOW_HIDDEN | WaylandWindowFlags();
#endif
  return SDL_WINDOW_HIDDEN;
}

}  // namespace

SDL_Window* CreateWindowForDesktop(const char* caption) {
  const std::uint32_t flags = WindowFlags();
  SDL_Window* window = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kClientWidth,
                                        kClientHeight, flags);
  if (window == nullptr) return nullptr;
  // The desktop's scale and frame are known only through a window. Where they call for
  // another size or place, the window is made again: resizing one waits for the window
  // manager before the first slide can appear, making one does not.
  const double scale = ScaleOfDesktop(window);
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
  const WindowFit fit = FitWindow(scale, usable, FrameOf(window));
  // SDL places the client area, where it knows the frame around it; on X11, before the window
  // is shown, it knows none, and the window manager puts the frame where the window is asked
  // to be.
  FrameBorders known;
  SDL_GetWindowBordersSize(window, &known.top, &known.left, &known.bottom, &known.right);
  SDL_DestroyWindow(window);
  return SDL_CreateWindow(caption, fit.frame_x + known.left, fit.frame_y + known.top, fit.client_width,
                          fit.client_height, flags);
}

void ShowWindowOnDesktop(SDL_Window* window) {
  SDL_ShowWindow(window);
#if defined(TOVAN_WAYLAND)
  if (std::string(SDL_GetCurrentVideoDriver()) == "wayland") FixWaylandWindowSize(window);
#endif
}

}  // namespace tovan
