// The pointer and the window as X has them: a pointer crossing the window's edge, a window
// moved under a resting pointer, one opened over it, under each window manager. The pace the
// pointer sets and scrub mode everywhere are the behaviour suite's (pointer_test.cc).
#include "player_test.h"  // first: Xlib's macros (None, Bool) would break GoogleTest's headers

#include "harness/wait_until.h"
#include "harness/x_input.h"
#include "harness/x_window.h"
#include "pace.h"

namespace e2e {
namespace {

using MouseTest = PlayerTest;

// A mouse crosses the window's edge and moves on over the picture: the place it comes to rest
// at sets the pace, not the edge it crossed (where k is 0).
TEST_F(MouseTest, PointerCrossingTheEdgeAndMovingOnSetsThePaceWhereItRests) {
  ASSERT_TRUE(CrossIntoWindow(display(), player_.window(), kBottomRightY,
                              {{2, kBottomRightY}, {300, kBottomRightY}, {kBottomRightX, kBottomRightY}}));
  WaitForChange();  // the new pace applies from the next count
  const double rate = SlidesPerSecond(WatchTimed(milliseconds(2000)));
  EXPECT_GE(rate, 10) << "the pointer was heard";
  EXPECT_LE(rate, MostSlidesPerSecondBottomRight() + 5) << "at the pace of where it rests";
}

// The pointer and the window meet under each window manager, which differ in when they tell
// the window where it is against when the pointer meets it. A window that comes to lie under a
// pointer at rest meets the pointer there; the pointer has not moved, so the pace stays where
// it was, until the pointer moves. A pointer that jumps into the window has moved.
class WindowManagerPointerTest : public PlayerTest, public testing::WithParamInterface<const char*> {
 protected:
  WindowManagerPointerTest() { server_.UseWindowManager(GetParam()); }

  // The show runs on at the start-up pace; then a move of one pixel up and left sets the pace.
  void ExpectStartUpPaceUntilTheNextMove(Point pointer) {
    const std::vector<Sighting> resting = WatchTimed(milliseconds(3000));
    EXPECT_GE(StepsOf(resting).forward, 1) << "the show runs on: " << testing::PrintToString(SlidesOf(resting));
    EXPECT_LE(StepsOf(resting).forward, 5) << "at the start-up pace, a slide a second";

    ASSERT_TRUE(MovePointer(display(), None, pointer.x - 1, pointer.y - 1));
    WaitForChange();
    const Steps moved = StepsOf(WatchTimed(milliseconds(1500)));
    EXPECT_GE(moved.forward, 10) << "now it has moved, and sets the pace";
  }
};

TEST_P(WindowManagerPointerTest, APointerJumpingInSetsThePaceAtOnce) {
  MoveTo(950, 700);  // k about 11,300: some 11 ms a cycle
  WaitForChange();
  const Steps steps = StepsOf(WatchTimed(milliseconds(1500)));
  EXPECT_GE(steps.forward, 10) << "far faster than the start-up second a slide";
}

TEST_P(WindowManagerPointerTest, AWindowMovedUnderARestingPointerKeepsThePaceUntilThePointerMoves) {
  // Beside the window, where the window will come: at (950, 700) of its slide area, k is
  // about 11,300, some 11 ms a cycle, as the pointer would set it.
  const Point place{250, 250};
  const Point pointer{place.x + 950, place.y + 700};
  const ScreenRect before = ClientArea(display(), player_.window());
  ASSERT_GE(pointer.x, before.x + before.width) << "precondition: the pointer rests beside the window";
  ASSERT_TRUE(MovePointer(display(), None, pointer.x, pointer.y));
  WaitForChange();
  MoveClientAreaTo(display(), player_.window(), place.x, place.y);
  ASSERT_TRUE(WaitUntil(milliseconds(3000), [&] {
    const ScreenRect area = ClientArea(display(), player_.window());
    return area.x == place.x && area.y == place.y;
  })) << "precondition: the window moves under the pointer";

  ExpectStartUpPaceUntilTheNextMove(pointer);
}

// The window opens over the pointer: every window manager here places a window that fits
// the screen so that it covers the screen's middle.
class OpenedUnderThePointerTest : public WindowManagerPointerTest {
 protected:
  OpenedUnderThePointerTest() {
    player_.RestPointerAt(kMiddle.x, kMiddle.y);
    if (std::string(GetParam()) == kNoWindowManager) {
      NotOnWindows("without a window manager the harness finds no X window of Wine's with the player's process");
    }
  }
  static constexpr Point kMiddle{kScreenWidth / 2, kScreenHeight / 2};
};

TEST_P(OpenedUnderThePointerTest, KeepsTheStartUpPaceUntilThePointerMoves) {
  const ScreenRect area = ClientArea(display(), player_.window());
  ASSERT_TRUE(kMiddle.x >= area.x && kMiddle.x < area.x + area.width && kMiddle.y >= area.y &&
              kMiddle.y < area.y + area.height)
      << "precondition: the window opened under the pointer";
  ExpectStartUpPaceUntilTheNextMove(kMiddle);
}

constexpr const char* kWindowManagers[] = {"openbox", "fluxbox"};
INSTANTIATE_TEST_SUITE_P(WindowManagers, WindowManagerPointerTest, testing::ValuesIn(kWindowManagers));
INSTANTIATE_TEST_SUITE_P(WindowManagers, OpenedUnderThePointerTest, testing::ValuesIn(kWindowManagers));
// Without a window manager the window opens where the program puts it, and nothing moves it
// under the pointer afterwards.
INSTANTIATE_TEST_SUITE_P(NoWindowManager, OpenedUnderThePointerTest, testing::Values(kNoWindowManager));

}  // namespace
}  // namespace e2e
