// How fast the show cycles when it does not count at all (k < 0): the cost of applying the
// rules, drawing a slide into the window and pumping, on the real platform. Set against the
// physical limit measured in the same run: copying one visible frame (1018 x 736 x 4 bytes)
// with memcpy. Needs a display (the benchmark script starts Xvfb).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/embedded_slides.h"
#include "platform/sdl_platform.h"
#include "app/tovan_kidney.h"

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double MemcpyFramesPerSecond() {
  const std::size_t frame = 1018u * 736u * 4u;
  // Two buffers per slide-sized frame, many of them, so the copies come from memory, as a
  // slide change does, not from the cache.
  std::vector<std::vector<unsigned char>> sources(24, std::vector<unsigned char>(frame, 1));
  std::vector<unsigned char> target(frame);
  const int copies = 3000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < copies; ++i) {
    std::memcpy(target.data(), sources[i % 24].data(), frame);
    if (target[i % frame] == 7) std::puts("");  // keeps the copy
  }
  return copies / Seconds(std::chrono::steady_clock::now() - start);
}

}  // namespace

int main(int, char*[]) {
  tovan::SdlPlatform platform(tovan::kEmbeddedSlides);
  tovan::TovanKidney window(platform);
  window.LoadSlideTable();
  window.StartUp();
  window.k = -1;
  const double memcpy_rate = MemcpyFramesPerSecond();
  const int cycles = 3000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < cycles; ++i) window.RunCycle();
  const double cycle_rate = cycles / Seconds(std::chrono::steady_clock::now() - start);
  std::printf("cycles with k < 0: %.0f per second (%.1f us each)\n", cycle_rate, 1e6 / cycle_rate);
  std::printf("memcpy of one visible frame: %.0f per second\n", memcpy_rate);
  std::printf("ratio cycles / memcpy: %.2f\n", cycle_rate / memcpy_rate);
  platform.EndProgram();
}
