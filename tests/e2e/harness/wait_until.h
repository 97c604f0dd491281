#pragma once
// Polling with a deadline: the one way the harness waits for another process.

#include <chrono>
#include <thread>

namespace e2e {

// Polls `done` every 5 ms until it returns true (then true) or `timeout` has passed (then
// false). `done` is called at least once, and once more at the deadline.
template <typename Condition>
bool WaitUntil(std::chrono::milliseconds timeout, Condition done) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace e2e
