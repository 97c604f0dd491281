// The Wayland rows: tovan_wayland_tests --scale=1|1.5|2 [--player=PATH] [GoogleTest's options].
// One run is one sway session at that scale; --player runs the rows against another program
// than this build's player (the harness's own stand-in, probe/).
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <string>

#include "wayland_desktop.h"

#ifndef TOVAN_BINARY
#error "TOVAN_BINARY must name the player binary under test"
#endif

namespace e2e {
namespace {

WaylandDesktop* desktop = nullptr;

}  // namespace

WaylandDesktop& Desktop() { return *desktop; }

}  // namespace e2e

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  double scale = 0;
  std::string player = TOVAN_BINARY;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--scale=", 8) == 0)
      scale = std::atof(argv[i] + 8);
    else if (std::strncmp(argv[i], "--player=", 9) == 0)
      player = argv[i] + 9;
    else {
      std::cerr << "unknown argument " << argv[i] << "\n";
      return 2;
    }
  }
  if (scale != 1 && scale != 1.5 && scale != 2) {
    std::cerr << "usage: " << argv[0] << " --scale=1|1.5|2 [--player=PATH] [GoogleTest options]\n";
    return 2;
  }
  // GoogleTest owns the environment and deletes it after the run.
  e2e::desktop = new e2e::WaylandDesktop(scale, player);
  testing::AddGlobalTestEnvironment(e2e::desktop);
  return RUN_ALL_TESTS();
}
