// How fast the show cycles when it does not count at all (k < 0): the cost of applying the
// rules, drawing a slide into the window and pumping, on the real platform. Set against the
// physical limit measured in the same run: copying one visible frame (1018 x 736 x 4 bytes at
// the layout's own scale) with memcpy. Needs a display (the benchmark script starts Xvfb).
//
//   cycle_rate [dpi]   with a dpi: the desktop's Xft.dpi, put into the X server's resources
//                      first; the window, and the frame copied, are then at dpi / 96 (on a
//                      screen large enough for it)
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "description/embedded_slides.h"
#include "app/tovan_kidney.h"
#include "platform/sdl_platform.h"
#include "platform/window/window_fit.h"

// Last: Xlib names a type Status, as the platform does.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#undef Status

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

double MemcpyFramesPerSecond(std::size_t frame) {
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

int main(int argc, char* argv[]) {
  double scale = 1;
  // Open while the player connects: the server forgets its resources when its last client goes.
  Display* resources_holder = nullptr;
  if (argc > 1) {
    resources_holder = XOpenDisplay(nullptr);
    if (resources_holder == nullptr) {
      std::fprintf(stderr, "cycle_rate: cannot open the display\n");
      return 1;
    }
    const std::string resources = std::string("Xft.dpi:\t") + argv[1] + "\n";
    XChangeProperty(resources_holder, DefaultRootWindow(resources_holder), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(resources_holder, False);
    scale = std::stod(argv[1]) / 96;
  }
  tovan::SdlPlatform platform(tovan::kEmbeddedSlides);
  tovan::TovanKidney window(platform);
  window.LoadSlideTable();
  window.StartUp();
  window.k = -1;
  const int width = tovan::ClientWidthAt(scale), height = tovan::ClientHeightAt(scale);
  const double memcpy_rate = MemcpyFramesPerSecond(static_cast<std::size_t>(width) * height * 4);
  const int cycles = 3000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < cycles; ++i) window.RunCycle();
  const double cycle_rate = cycles / Seconds(std::chrono::steady_clock::now() - start);
  std::printf("scale %.2f: cycles with k < 0: %.0f per second (%.1f us each)\n", scale, cycle_rate, 1e6 / cycle_rate);
  std::printf("memcpy of one visible frame (%d x %d): %.0f per second\n", width, height, memcpy_rate);
  std::printf("ratio cycles / memcpy: %.2f\n", cycle_rate / memcpy_rate);
  if (resources_holder != nullptr) XCloseDisplay(resources_holder);
  platform.EndProgram();
}
