#pragma once
// The fixture of the rows about X11 alone (and the Windows build under Wine on it): the
// behaviour suite's fixture (behaviour_test.h) with the X11 driver linked in, and what those
// rows need of X: the server and its display, the player's window and process, keys and
// moves in the window's own pixels.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "behaviour_test.h"
#include "harness/child_process.h"
#include "harness/slide_watcher.h"
#include "harness/x_server.h"
#include "player.h"
#include "reference_slides.h"
#include "x11_driver.h"

namespace e2e {

class PlayerTest : public BehaviourTest {
 protected:
  PlayerTest();
  void SetUp() override;  // the server; then the fixture's: PrepareDesktop(), Launch() ...

  // For tests of what the Windows build cannot have (call it in the constructor): SetUp()
  // skips the test there, giving `reason`, before anything starts.
  void NotOnWindows(std::string reason) { not_on_windows_ = std::move(reason); }
  // For tests on another screen (call it in the constructor): its size, and the DPI its
  // desktop says it has: Xft.dpi in the X resources (as xrdb loads them at a desktop's login),
  // or Windows' own setting for the Windows build.
  void UseScreen(int width, int height, int dpi = kLayoutDpi) { x11_.UseScreen(width, height, dpi); }

  void PressEscape() { Press(Key::kEscape); }
  void CloseFromFrame();

  // How the player ends: false (with a test failure) if it still runs after `timeout`.
  bool Quits(milliseconds timeout, ExitStatus* status);
  bool Running() { return player_.process().Running(); }

  Display* display() const { return server_.display(); }

  X11Driver& x11_;
  XServer& server_;
  Player& player_;

 private:
  std::string not_on_windows_;  // why the test cannot run against the Windows build
};

}  // namespace e2e
