#include "platform/steady_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tovan {
namespace {

// One counting step of the pacing is one microsecond, so the clock must tell microseconds
// apart, on every system the player is built for (on Windows: the performance counter, by
// way of the C++ runtime). Reads for up to two seconds until one step of exactly one
// microsecond is seen; a coarser clock, such as a millisecond tick, never shows one.
TEST(SteadyClockTest, StepsByOneMicrosecondAndNeverBack) {
  const std::int64_t start = SteadyMicros();
  std::int64_t last = start;
  bool one_microsecond_step = false;
  while (!one_microsecond_step && last - start < 2'000'000) {
    const std::int64_t now = SteadyMicros();
    ASSERT_GE(now, last);
    one_microsecond_step = now - last == 1;
    last = now;
  }
  EXPECT_TRUE(one_microsecond_step) << "no step of 1 us in " << last - start << " us";
}

}  // namespace
}  // namespace tovan
