#pragma once
// The machine's monotonic clock, for the pacing count.

#include <cstdint>

namespace tovan {

// Microseconds since an arbitrary fixed start; never goes back.
std::int64_t SteadyMicros();

// Returns once SteadyMicros() has reached `deadline_micros`, keeping the thread busy all the
// while: no sleep, no timer.
void SpinUntilMicros(std::int64_t deadline_micros);

}  // namespace tovan
