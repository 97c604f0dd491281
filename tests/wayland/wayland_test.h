#pragma once
// The fixture of the rows about Wayland alone: the behaviour suite's fixture with the Wayland
// driver linked in, and what those rows need of it: the player's window as sway has it, the
// run's desktop and its scale.

#include "behaviour_test.h"
#include "wayland_driver.h"

namespace e2e {

class WaylandTest : public BehaviourTest {
 protected:
  WaylandTest() : wayland_(static_cast<WaylandDriver&>(driver())) {}

  WaylandPlayer& player() { return wayland_.player(); }
  double scale() { return wayland_.desktop().scale(); }

  WaylandDriver& wayland_;
};

}  // namespace e2e
