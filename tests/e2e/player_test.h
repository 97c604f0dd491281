#pragma once
// The fixture of the end-to-end tests: a private X server with a window manager, the real
// player on it, and helpers named for what a viewer does and sees (viewer.h, on X here), so
// that each test reads as a short script.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "harness/child_process.h"
#include "harness/slide_watcher.h"
#include "harness/x_server.h"
#include "player.h"
#include "reference_slides.h"
#include "viewer.h"

namespace e2e {

// Each test gets its own X server and a launched player whose window is up.
class PlayerTest : public ::testing::Test, public Viewer {
 protected:
  void SetUp() override;     // the server, and Launch(); then AwaitReady() unless told not to
  void TearDown() override;  // checks that neither the player nor the servers left a process

  // For tests about the first moments (call it in the constructor): SetUp() then returns as
  // soon as the window is up.
  void SkipAwaitReady() { await_ready_ = false; }
  // For tests of what the Windows build cannot have (call it in the constructor): SetUp()
  // skips the test there, giving `reason`, before anything starts.
  void NotOnWindows(std::string reason) { not_on_windows_ = std::move(reason); }
  // For tests on another screen (call it in the constructor): its size, and the DPI its
  // desktop says it has: Xft.dpi in the X resources (as xrdb loads them at a desktop's login),
  // or Windows' own setting for the Windows build.
  void UseScreen(int width, int height, int dpi = kLayoutDpi);
  // Waits until the window has the keyboard focus and the show is past loading.
  void AwaitReady();
  // What a test puts on the desktop before the player starts (a panel ...); the server and
  // its window manager are up.
  virtual void PrepareDesktop() {}

  // What a viewer does, through the X server.
  void Press(char character) override;
  void PressEscape();
  void MoveTo(int x, int y) override;
  void Click() override;
  void DoubleClick();  // two clicks 80 ms apart
  void TwoClicks(milliseconds gap);
  void CloseFromFrame();

  Image CaptureSlideArea();  // the whole visible slide area, 1018 x 736

  // How the player ends: false (with a test failure) if it still runs after `timeout`.
  bool Quits(milliseconds timeout, ExitStatus* status);
  bool Running() { return player_.process().Running(); }

  Display* display() const { return server_.display(); }
  SlideWatcher& watcher() override { return player_.watcher(); }

  XServer server_;
  Player player_{server_};

 private:
  bool await_ready_ = true;
  std::string not_on_windows_;  // why the test cannot run against the Windows build
  std::string resources_;
};

}  // namespace e2e
