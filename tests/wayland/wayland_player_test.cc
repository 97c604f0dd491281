/*
 * Gives each test a player of its own on the desktop the whole run shares. SetUp() parks the
 * pointer before the launch and by default waits until the show is running. The helpers then turn
 * a test's steps into virtual input, and TearDown() ends the player and checks what it left
 * behind.
 */
#include "wayland_player_test.h"

namespace e2e {

WaylandPlayerTest::WaylandPlayerTest() : desktop_(Desktop()) {}

void WaylandPlayerTest::SetUp() {
  ASSERT_TRUE(desktop_.up()) << "no Wayland desktop to run on";
  // A skip here leaves player_ null, which is why TearDown() returns early on null.
  if (!only_at_scale_one_.empty() && scale() != 1) {
    GTEST_SKIP() << "at scale 1 only: " << only_at_scale_one_;
  }
  player_ = std::make_unique<WaylandPlayer>(desktop_.session(), desktop_.screen(), desktop_.player());
  TakePointerOut();
  std::string err;
  ASSERT_TRUE(player_->Launch(&err)) << err;
  const ScreenRect& frame = player_->window().frame;
  // The pointer is parked on the last pixel, so clearing it in one direction is enough. On an
  // output 1000 wide it sits at x = 999, and a frame with x + width = 999 covers columns up to
  // 998.
  ASSERT_TRUE(frame.x + frame.width <= kOutputWidth - 1 || frame.y + frame.height <= kOutputHeight - 1)
      << "precondition: the window lies clear of the parked pointer; it is "
      << (player_->window().floating ? "floating" : "tiled") << ", its frame " << frame.width << " x "
      << frame.height << " at " << frame.x << ", " << frame.y;
  if (await_ready_) {
    ASSERT_TRUE(player_->AwaitReady(&err)) << err;
  }
}

void WaylandPlayerTest::TearDown() {
  if (player_ == nullptr) return;
  // The kill comes first, so the error output read next is complete.
  EXPECT_TRUE(player_->KillAndCheckNothingLeft()) << "the player left a process behind";
  EXPECT_EQ(player_->ErrorOutput(), "") << "the player should say nothing on its standard error in a normal run";
}

void WaylandPlayerTest::Press(char character) {
  std::string err;
  ASSERT_TRUE(desktop_.input().Type(character, &err)) << err;
}

void WaylandPlayerTest::PressEscape() {
  std::string err;
  ASSERT_TRUE(desktop_.input().Tap("Escape", &err)) << err;
}

void WaylandPlayerTest::MoveTo(int x, int y) {
  std::string err;
  // The content's origin is in output coordinates, so adding it turns a place in the slide area
  // into one on the output.
  const ScreenRect& area = player_->window().content;
  ASSERT_TRUE(desktop_.input().MoveTo(area.x + x, area.y + y, &err)) << err;
}

void WaylandPlayerTest::Click() {
  std::string err;
  ASSERT_TRUE(desktop_.input().Click(&err)) << err;
}

void WaylandPlayerTest::DoubleClick() {
  std::string err;
  ASSERT_TRUE(desktop_.input().TwoClicks(80, &err)) << err;
}

void WaylandPlayerTest::TakePointerOut() {
  std::string err;
  ASSERT_TRUE(desktop_.input().MoveTo(kOutputWidth - 1, kOutputHeight - 1, &err)) << err;
}

bool WaylandPlayerTest::Quits(milliseconds timeout, ExitStatus* status) {
  if (!player_->process().WaitForExit(timeout, status)) {
    ADD_FAILURE() << "the player still runs " << timeout.count() << " ms later";
    return false;
  }
  return true;
}

}  // namespace e2e
