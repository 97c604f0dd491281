// The show: loading, the start-up run, then cycles of step, show and count, for ever.
#include <cstdint>
#include <string>

#include "app/tovan_kidney.h"

namespace tovan {
namespace {

// One counting step lasts a microsecond of wall time, so k = 1,000,000 is one slide a second
// on any machine. Each step spins to its own deadline from the start of the count: a count
// that was preempted catches up and still ends on time.
constexpr std::int64_t kMicrosPerStep = 1;

// How often a count lets the window system's events into the platform's queue (each
// millisecond of count): the window answers, clicks keep their true spacing, and a quit ends
// the count within that time; the handlers still run only in the pump after the count. A
// gather with nothing queued costs a few microseconds, and each step keeps its own deadline,
// so the count's length does not change.
constexpr std::int64_t kStepsPerGather = 1000;

}  // namespace

void TovanKidney::Form_Activate() {
  LoadSlideTable();
  StartUp();
  for (;;) RunCycle();
}

void TovanKidney::StartUp() {
  n = 1;  // the start-up run goes forward; m and mm stay as they are (0)
  k = 1000000;
  hl = 0;
}

void TovanKidney::RunCycle() {
  ApplySteppingRules();
  const int index = l + hl * kSlideCount;
  if (index < 0 || index >= kSlideCount) {
    platform_.Fatal("Subscript out of range: slide slot " + std::to_string(index) + " is not within 0 .. " +
                    std::to_string(kSlideCount - 1));
  }
  Check(platform_.ShowPicture(pics[index]));
  Delay();
}

void TovanKidney::Delay() {
  // k is read once: a handler may change it, but only in the pump below, for the next count.
  // The step number is compared with k as a number (in double), so counts past 2^24 steps
  // still end where floor(k) + 1 says. A quit gathered meanwhile cuts the count short: the
  // pump then handles what came before it, in order, and the quit ends the program.
  const double end = k;
  const std::int64_t start = platform_.NowMicros();
  for (std::int64_t step = 0; static_cast<double>(step) <= end; ++step) {
    platform_.SpinUntil(start + (step + 1) * kMicrosPerStep);
    if ((step + 1) % kStepsPerGather == 0 && platform_.GatherEvents()) break;
  }
  PumpEvents();
}

}  // namespace tovan
