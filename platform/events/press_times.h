#pragma once
// The window system's own time of each left press on the window, where SDL's stamps are not
// good enough to tell double clicks by: SDL stamps its events when it reads them, and during a
// count that can be late for both presses of two slow clicks. On X11 and Windows the
// system's messages carry the time (pointer_reports.h); on Wayland it is read from a pointer
// of the program's own (wayland/wayland_press_times.h).

#include <cstdint>
#include <optional>

namespace tovan {

class PressTimes {
 public:
  virtual ~PressTimes() = default;

  // The events that SDL's pump has read meanwhile, handled. Call after each pump.
  virtual void TakeNews() = 0;

  // The system's time (milliseconds of its own clock, which wraps) of the oldest left press
  // not yet taken; nothing where none is left.
  virtual std::optional<std::uint32_t> TakeLeftPressTime() = 0;
};

}  // namespace tovan
