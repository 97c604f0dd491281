/*
 * Starts the X server, prepares the desktop and launches the player for each test, then turns a
 * viewer's gestures into X input aimed at that display. Screen size, DPI and skip reason must be
 * set before SetUp() runs, since it uses them on the way up. TearDown() undoes the work in
 * reverse, player first and server last.
 */
#include "player_test.h"

#include <X11/keysym.h>

#include <algorithm>
#include <iostream>

#include "description/window_description.h"
#include "harness/capture.h"
#include "harness/x_input.h"
#include "harness/x_window.h"

namespace e2e {

void PlayerTest::SetUp() {
  // GoogleTest still calls TearDown() after a skip, so it has to cope with a player that was never
  // launched.
  if (PlayerIsWindows() && !not_on_windows_.empty()) GTEST_SKIP() << "not on Windows: " << not_on_windows_;
  std::string err;
  ASSERT_TRUE(server_.Start(&err)) << err;
  if (!resources_.empty()) server_.LoadResources(resources_);
  ASSERT_TRUE(HasXTest(display())) << "the X server has no XTest extension";
  PrepareDesktop();
  // A failed ASSERT inside PrepareDesktop() returns only from that method, so without this check
  // the player would launch anyway.
  if (HasFatalFailure()) return;
  ASSERT_TRUE(player_.Launch(&err)) << err;
  if (await_ready_) AwaitReady();
}

void PlayerTest::UseScreen(int width, int height, int dpi) {
  server_.SetScreenSize(width, height);
  // At 96 dpi the string stays empty and SetUp() loads nothing; 192 gives "Xft.dpi:", a tab and
  // 192.
  if (dpi != kLayoutDpi) resources_ = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
  player_.UseDesktopDpi(dpi);
}

void PlayerTest::AwaitReady() {
  std::string err;
  ASSERT_TRUE(player_.AwaitReady(&err)) << err;
}

void PlayerTest::TearDown() {
  if (HasFailure()) std::cerr << "the player's standard error:\n" << player_.ErrorOutput() << "\n";
  EXPECT_TRUE(player_.KillAndCheckNothingLeft()) << "the player left a process behind";
  server_.Stop();
  std::string what;
  EXPECT_TRUE(server_.NothingLeft(&what)) << what;
}

void PlayerTest::Press(char character) {
  ASSERT_TRUE(TypeCharacter(display(), character)) << "no key types '" << character << "'";
}

void PlayerTest::PressEscape() { ASSERT_TRUE(TapKey(display(), XK_Escape)); }

void PlayerTest::MoveTo(int x, int y) {
  EXPECT_TRUE(MovePointer(display(), player_.window(), x, y))
      << "the pointer did not land on (" << x << ", " << y << ") of the slide area";
}

void PlayerTest::Click() { ClickLeft(display()); }

void PlayerTest::DoubleClick() { ClickTwice(display(), milliseconds(80)); }

void PlayerTest::TwoClicks(milliseconds gap) { ClickTwice(display(), gap); }

// The qualifier is needed because the member's name hides the free function.
void PlayerTest::CloseFromFrame() { e2e::CloseFromFrame(display(), player_.window()); }

Image PlayerTest::CaptureSlideArea() {
  Image shot;
  // ASSERT cannot be used in a function that returns a value, so after a failed capture the test
  // goes on.
  EXPECT_TRUE(CaptureWindow(display(), player_.window(),
                            ScreenRect{0, 0, tovan::kClientWidth, tovan::kClientHeight}, &shot))
      << "cannot capture the slide area";
  return shot;
}

bool PlayerTest::Quits(milliseconds timeout, ExitStatus* status) {
  if (!player_.process().WaitForExit(timeout, status)) {
    ADD_FAILURE() << "the player still runs " << timeout.count() << " ms later";
    return false;
  }
  return true;
}

}  // namespace e2e
