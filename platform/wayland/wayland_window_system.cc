// The window system where SDL draws on Wayland itself: the window sized in the desktop's
// logical pixels and drawn at the output's scale, with no GL driver loaded for it, floating at
// a size of its own; its surface in the program's own shared-memory buffers; the compositor's
// own time of each press. Wayland tells a client nothing of where its window or the pointer is
// on the screen, nor has it a double-click setting: SDL's spacing serves.
#include <SDL.h>

#include "platform/sdl/sdl_window_system.h"
#include "platform/surface/sdl_surface.h"
#include "platform/wayland/wayland_desktop.h"
#include "platform/wayland/wayland_press_times.h"
#include "platform/wayland/wayland_surface.h"

namespace tovan {
namespace {

class WaylandWindowSystem final : public SdlWindowSystem {
 public:
  std::uint32_t WindowFlags() override { return WaylandWindowFlags(); }

  void ShowWindow(SDL_Window* window) override {
    SDL_ShowWindow(window);
    FixWaylandWindowSize(window);
  }

  std::unique_ptr<WindowSurface> SurfaceFor(SDL_Window* window) override {
    if (std::unique_ptr<WindowSurface> own = WaylandSurface::ForWindow(window)) return own;
    return std::make_unique<SdlSurface>(window);  // a compositor that offers no shared memory
  }

  std::unique_ptr<PressTimes> PressTimesFor(SDL_Window* window) override {
    return WaylandPressTimes::ForWindow(window);
  }
};

}  // namespace

std::unique_ptr<WindowSystem> MakeWaylandWindowSystem() { return std::make_unique<WaylandWindowSystem>(); }

}  // namespace tovan
