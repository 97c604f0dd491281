/*
 * Joins the names of SDL's built-in drivers with commas, less one, and hands SDL the list as a
 * hint.
 */
#include "platform/window/video_driver_choice.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace tovan {

void LeaveOutAbsentWayland() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An empty WAYLAND_DISPLAY counts as unset. SDL_GetHint also sees the environment variable of
  // that hint, not only hints set in code.
  if ((wayland != nullptr && *wayland != '\0') || SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr) return;
  // In SDL's own order, which it keeps when given a list.
  std::string others;
  bool left_out = false;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "wayland") {
      left_out = true;
    } else {
      others += (others.empty() ? "" : ",") + name;
    }
  }
  if (left_out) SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}

}  // namespace tovan
