// How long the pacing count really lasts against what it is meant to: k + 1 microseconds.
// Runs the show's own Delay on the machine's clock, first alone, then with every other core
// kept busy by spinning threads.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/steady_clock.h"
#include "bench/figures.h"
#include "app/tovan_kidney.h"

namespace tovan {
namespace {

// The real clock, no window: counts run exactly as in the program, pumps find nothing.
class ClockOnlyPlatform final : public Platform {
 public:
  Status TakePicture(int, PictureRef*) override { return Status::Ok(); }
  Status ShowPicture(PictureRef) override { return Status::Ok(); }
  bool GatherEvents() override { return false; }
  Status ClearWindow() override { return Status::Ok(); }
  [[noreturn]] void EndProgram() override { std::exit(0); }
  [[noreturn]] void Fatal(const std::string& message) override {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
  }
  std::int64_t NowMicros() override { return SteadyMicros(); }
  void SpinUntil(std::int64_t deadline) override { SpinUntilMicros(deadline); }

 protected:
  void BeginPump() override {}
  bool NextEvent(Event*) override { return false; }
};

void Measure(const char* load) {
  struct Row {
    float k;
    int counts;
  } rows[] = {{1'000'000, 5}, {12'740, 200}, {10'000, 200}, {0, 20'000}};
  ClockOnlyPlatform platform;
  TovanKidney window(platform);
  for (const Row& row : rows) {
    window.k = row.k;
    std::vector<double> ratios;
    for (int i = 0; i < row.counts; ++i) {
      const std::int64_t start = SteadyMicros();
      window.Delay();
      const double planned = static_cast<double>(row.k) + 1;
      ratios.push_back(static_cast<double>(SteadyMicros() - start) / planned);
    }
    const bench::Spread spread = bench::SpreadOf(ratios);
    std::printf("%-22s k = %9.0f  planned %9.0f us  measured/planned: min %.4f  median %.4f  max %.4f\n", load, row.k,
                row.k + 1.0, spread.min, spread.median, spread.max);
  }
}

}  // namespace
}  // namespace tovan

int main() {
  tovan::Measure("alone");
  std::atomic<bool> stop{false};
  std::vector<std::thread> spinners;
  const unsigned others = std::max(1u, std::thread::hardware_concurrency()) - 1;
  for (unsigned i = 0; i < std::max(1u, others); ++i) {
    spinners.emplace_back([&stop] {
      while (!stop.load(std::memory_order_relaxed)) {
      }
    });
  }
  tovan::Measure("other cores busy");
  stop = true;
  for (std::thread& spinner : spinners) spinner.join();
}
