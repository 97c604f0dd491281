#pragma once
// Tells a double click from two single clicks, by the window system's own time stamps of the
// presses where it has them. Judging by when events happen to be read instead would turn two
// slow clicks read in one late pump into a double click.

#include <cstdint>

namespace tovan {

class ClickCounter {
 public:
  // The second press of a double click comes within `interval_ms` of the first and within
  // `radius` pixels of it, both ways.
  ClickCounter(std::uint32_t interval_ms, int radius) : ClickCounter(interval_ms, radius, radius) {}
  // ... or within `radius_x` pixels across and `radius_y` down.
  ClickCounter(std::uint32_t interval_ms, int radius_x, int radius_y)
      : interval_ms_(interval_ms), radius_x_(radius_x), radius_y_(radius_y) {}

  // A press at `time_ms` (a 32-bit millisecond clock that may wrap) and pixel (x, y).
  // Returns 2 for the second press of a double click, else 1. The press after a double
  // click starts afresh.
  int Press(std::uint32_t time_ms, int x, int y);

 private:
  std::uint32_t interval_ms_;
  int radius_x_;
  int radius_y_;
  bool single_pending_ = false;  // the last press was a single one that may still pair up
  std::uint32_t last_time_ms_ = 0;
  int last_x_ = 0;
  int last_y_ = 0;
};

// SDL's own spacing, where the desktop has no setting of its own (X11, Wayland, the browser):
// 500 ms and 32 pixels each way.
inline ClickCounter SdlClickCounter() { return ClickCounter(500, 32); }

}  // namespace tovan
