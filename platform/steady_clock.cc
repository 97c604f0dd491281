/*
 * Both functions share one time base, the standard steady clock cut to whole microseconds.
 */
#include "platform/steady_clock.h"

#include <chrono>

namespace tovan {

std::int64_t SteadyMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SpinUntilMicros(std::int64_t deadline_micros) {
  // A deadline already reached returns at once.
  while (SteadyMicros() < deadline_micros) {
  }
}

}  // namespace tovan
