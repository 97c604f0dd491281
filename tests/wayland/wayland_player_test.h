#pragma once
// The fixture of the Wayland rows: the run's sway session (wayland_desktop.h), a player
// started for each row, real input through the compositor's virtual devices, and the viewer's
// helpers (viewer.h) so that each row reads as a short script. Places of the pointer are
// pixels of the slide area in the desktop's logical pixels, whatever the output's scale.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/child_process.h"
#include "reference_slides.h"
#include "viewer.h"
#include "wayland_desktop.h"
#include "wayland_player.h"

namespace e2e {

class WaylandPlayerTest : public testing::Test, public Viewer {
 protected:
  WaylandPlayerTest();
  void SetUp() override;     // parks the pointer, launches the player; AwaitReady() unless told not to
  void TearDown() override;  // a quiet standard error, and nothing of the player left

  // For rows about the first moments (call it in the constructor): SetUp() then returns as
  // soon as the window is up.
  void SkipAwaitReady() { await_ready_ = false; }
  // For rows that the output's scale plays no part in (call it in the constructor): they run
  // on the scale-1 session only, which keeps the two sessions' run short.
  void OnlyAtScaleOne(std::string reason) { only_at_scale_one_ = std::move(reason); }

  // What a viewer does, through the compositor.
  void Press(char character) override;
  void PressEscape();
  void MoveTo(int x, int y) override;
  void Click() override;
  void DoubleClick();  // two clicks 80 ms apart
  // The pointer out of the window, to the output's bottom-right corner, where SetUp() parked it.
  void TakePointerOut();

  // How the player ends: false (with a test failure) if it still runs after `timeout`.
  bool Quits(milliseconds timeout, ExitStatus* status);

  int scale() const { return desktop_.scale(); }
  WaylandPlayer& player() { return *player_; }
  SlideWatcher& watcher() override { return player_->watcher(); }

  WaylandDesktop& desktop_;

 private:
  std::unique_ptr<WaylandPlayer> player_;  // made once the desktop is known to be up

  bool await_ready_ = true;
  std::string only_at_scale_one_;
};

}  // namespace e2e
