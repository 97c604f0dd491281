#include "platform/events/click_counter.h"

#include <cstdint>
#include <cstdlib>

namespace tovan {

int ClickCounter::Press(std::uint32_t time_ms, int x, int y) {
  // Unsigned difference: right across the clock's wrap, and a stamp older than the last one
  // (never expected) reads as far apart.
  const bool paired = single_pending_ && time_ms - last_time_ms_ <= interval_ms_ &&
                      std::abs(std::int64_t{x} - last_x_) <= radius_x_ &&
                      std::abs(std::int64_t{y} - last_y_) <= radius_y_;
  single_pending_ = !paired;
  last_time_ms_ = time_ms;
  last_x_ = x;
  last_y_ = y;
  return paired ? 2 : 1;
}

}  // namespace tovan
