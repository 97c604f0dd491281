/*
 * Narrows the list of drivers SDL may try before it starts, then turns the name of the driver it
 * started on into a window system object that the caller owns.
 */
#include "platform/window_system_choice.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/sdl_window_system.h"

namespace tovan {

void ChooseVideoDrivers() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((wayland != nullptr && *wayland != '\0') || SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr) return;
  // In SDL's own order, which it keeps when given a list.
  std::string others;
  bool left_out = false;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "wayland") {
      left_out = true;
    } else {
      // With the drivers x11, wayland and dummy, the list grows from "x11" to "x11,dummy"; the
      // comma is added only once a name stands before it.
      others += (others.empty() ? "" : ",") + name;
    }
  }
  if (left_out) SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}

std::unique_ptr<WindowSystem> PickWindowSystem(const std::string& driver) {
  if (driver == "offscreen" || driver == "dummy") return nullptr;
  for (const CompiledWindowSystem* system = kCompiledWindowSystems; system->driver != nullptr; ++system) {
    if (driver == system->driver) return system->make();
  }
  return std::make_unique<SdlWindowSystem>();
}

}  // namespace tovan
