#pragma once
// The desktop a run of the Wayland rows shares: one sway session at the scale the command
// line asks for (--scale=1, 1.5 or 2), with the input devices and the screen reader on it, made
// before the first row and ended after the last. Each row starts a player of its own on it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/screen_copy.h"
#include "harness/sway_session.h"
#include "harness/virtual_input.h"

namespace e2e {

class WaylandDesktop : public testing::Environment {
 public:
  // `player`: the binary under test, copied into the session for its user to run.
  WaylandDesktop(double scale, std::string player);

  void SetUp() override;
  void TearDown() override;

  SwaySession& session() { return session_; }
  VirtualInput& input() { return *input_; }
  ScreenCopy& screen() { return *screen_; }
  const std::string& player() const { return player_copy_; }
  double scale() const { return scale_; }
  // Whether SetUp() got the whole desktop up; the rows fail at once if not.
  bool up() const { return up_; }

 private:
  double scale_;
  std::string player_;
  std::string player_copy_;
  SwaySession session_;
  std::unique_ptr<VirtualInput> input_;
  std::unique_ptr<ScreenCopy> screen_;
  bool up_ = false;
};

// The desktop of this run (main() makes it).
WaylandDesktop& Desktop();

}  // namespace e2e
