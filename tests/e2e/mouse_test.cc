// The mouse over the slide area: in speed mode the pointer's place sets the pace; after a
// click each move steps the show, down or sideways forward, up back; another click resumes
// the run that the first one interrupted.
#include "player_test.h"  // first: Xlib's macros (None, Bool) would break GoogleTest's headers

#include <functional>
#include <iostream>

#include "description/window_description.h"
#include "harness/wait_until.h"
#include "harness/x_input.h"
#include "harness/x_window.h"

namespace e2e {
namespace {

// The pace the pointer sets at pixel (x, y) of the slide area: k = X * 30 * Y in the area's
// user scale, the number of counting steps (microseconds) in each cycle.
double CountAt(int x, int y) {
  const double user_x = tovan::kScaleWidth * x / tovan::kPicture1Width;
  const double user_y = tovan::kScaleHeight * y / tovan::kPicture1Height;
  return user_x * 30 * user_y;
}

// Near the bottom-right corner, a few pixels in from the edge the window manager may still
// be settling: k is about 12,500, so a cycle lasts 12.5 ms at least and the show cannot pass
// more than 80 slides a second there.
constexpr int kBottomRightX = 1010;
constexpr int kBottomRightY = 728;
const double kMostSlidesPerSecondBottomRight = 1e6 / CountAt(kBottomRightX, kBottomRightY);

class MouseTest : public PlayerTest {
 protected:
  // Takes the pointer out of the window, to the screen's bottom-right corner, where Launch()
  // parked it.
  void TakePointerOut() {
    ASSERT_TRUE(MovePointer(display(), None, server_.width() - 1, server_.height() - 1));
  }

  // Slides passed per second of a forward run, from the first change after `moved`. A capture
  // that missed 24 slides or more sees fewer, never more: this is a lower bound.
  double SlidesPerSecondAfter(const std::function<void()>& moved) {
    moved();
    WaitForChange();  // the new pace applies from the next count
    const std::vector<Sighting> seen = WatchTimed(milliseconds(2000));
    int passed = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
      if (seen[i].slide >= 0 && seen[i - 1].slide >= 0) passed += Slot(seen[i].slide - seen[i - 1].slide);
    }
    const double seconds = std::chrono::duration<double>(seen.back().time - seen.front().time).count();
    return seconds > 0 ? passed / seconds : 0;
  }

  // The pointer comes from outside the window straight to (x, y) of the slide area, in one
  // jump, and rests there.
  double SlidesPerSecondAfterAJumpTo(int x, int y) {
    return SlidesPerSecondAfter([&] {
      TakePointerOut();
      MoveTo(x, y);
    });
  }

  // Near the bottom-right corner the show runs far slower than near the top-left, where k is
  // near 0 and it runs as fast as the player draws; `scale`: device pixels a pixel of the area.
  // The pointer jumps into the window for each corner, and is heard at once. How fast the
  // player draws depends on the machine and its load (a frame at twice the scale under Wine
  // takes some 7 to 10 ms on a busy machine): the top-left is judged against the
  // bottom-right measured in the same run, where each cycle adds a count of 12.5 ms.
  void ExpectPaceAtCorners(int scale) {
    const double bottom_right = SlidesPerSecondAfterAJumpTo(scale * kBottomRightX, scale * kBottomRightY);
    const double top_left = SlidesPerSecondAfterAJumpTo(scale, scale);
    std::cout << "pace after a jump in at scale " << scale << ": bottom-right " << bottom_right
              << " slides/s, top-left " << top_left << " slides/s\n";

    EXPECT_GE(bottom_right, 10) << "still far faster than the start-up second a slide";
    EXPECT_LE(bottom_right, kMostSlidesPerSecondBottomRight + 5);
    EXPECT_GE(top_left, 1.5 * bottom_right) << "a frame a cycle, without the count";

    // A cycle at the bottom-right lasts its count and a frame, and the top-left's pace says at
    // most how long a frame takes. Half the pace that gives is still far above what a pointer
    // read at the layout's size instead of the area's as drawn would set at scale 2: a count
    // four times as long, 50 ms.
    if (top_left > 0) {
      const double cycle = CountAt(kBottomRightX, kBottomRightY) / 1e6 + 1 / top_left;
      EXPECT_GE(bottom_right, 0.5 / cycle) << "the pointer's place read in the slide area as drawn";
    }
  }

  // In scrub mode: moves the pointer and expects exactly one step, to `expected`.
  void ScrubTo(int x, int y, int expected) {
    MoveTo(x, y);
    WaitUntilShown(expected);
    EXPECT_EQ(Watch(milliseconds(300)), (std::vector<int>{expected})) << "one slide per move";
  }
};

TEST_F(MouseTest, PointerJumpingInNearTheTopLeftRunsTheShowFarFasterThanNearTheBottomRight) {
  ExpectPaceAtCorners(1);
}

// On a desktop at twice the layout's density each pixel of the slide area is 2 x 2 device
// pixels, and the pointer sets the same pace at the same place of the picture.
class TwiceTheDensityMouseTest : public MouseTest {
 protected:
  TwiceTheDensityMouseTest() { UseScreen(2560, 1600, 192); }
};

TEST_F(TwiceTheDensityMouseTest, PointerJumpingInSetsThePaceAsAtTheLayoutsOwnSize) { ExpectPaceAtCorners(2); }

// A mouse crosses the window's edge and moves on over the picture: the place it comes to rest
// at sets the pace, not the edge it crossed (where k is 0).
TEST_F(MouseTest, PointerCrossingTheEdgeAndMovingOnSetsThePaceWhereItRests) {
  const double rate = SlidesPerSecondAfter([&] {
    ASSERT_TRUE(CrossIntoWindow(display(), player_.window(), kBottomRightY,
                                {{2, kBottomRightY}, {300, kBottomRightY}, {kBottomRightX, kBottomRightY}}));
  });
  EXPECT_GE(rate, 10) << "the pointer was heard";
  EXPECT_LE(rate, kMostSlidesPerSecondBottomRight + 5) << "at the pace of where it rests";
}

// In scrub mode a jump into the window is a move like any other: one step.
TEST_F(MouseTest, InScrubModeAPointerJumpingInStepsOnce) {
  const int settled = EnterScrubMode();
  TakePointerOut();
  ScrubTo(500, 600, Slot(settled + 1));  // lower than where it left: forward
}

TEST_F(MouseTest, ScrubModeStepsOneSlidePerMoveAndASecondClickResumesTheRun) {
  Enter(ShowState::kBackward);
  const int halted = EnterScrubMode();  // the first step code halts the run on the slide on screen

  ScrubTo(500, 330, Slot(halted + 1));  // down
  ScrubTo(500, 350, Slot(halted + 2));  // down
  ScrubTo(500, 340, Slot(halted + 1));  // up
  ScrubTo(600, 340, Slot(halted + 2));  // sideways counts as down

  Click();  // speed mode: the backward run resumes, at the scrub pace of 10 ms a cycle
  const Steps steps = StepsOf(WatchTimed(milliseconds(1500)));
  EXPECT_GE(steps.backward, 10);
  EXPECT_LE(steps.forward, steps.backward / 4);

  DoubleClick();
  ExitStatus status;
  ASSERT_TRUE(Quits(kQuitTimeout, &status));
  EXPECT_EQ(status.Describe(), "exit status 0");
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
  OpenedUnderThePointerTest() { player_.RestPointerAt(kMiddle.x, kMiddle.y); }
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

}  // namespace
}  // namespace e2e
