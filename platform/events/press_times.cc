#include "platform/events/press_times.h"

namespace tovan {

// Where the platform is built without Wayland, the system's messages carry each press's time.
std::unique_ptr<PressTimes> PressTimesFor(SDL_Window*) { return nullptr; }

}  // namespace tovan
