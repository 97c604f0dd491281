// The mouse over the slide area: in speed mode the pointer's place sets the pace; after a
// click each move steps the show, down or sideways forward, up back; another click resumes
// the run that the first one interrupted.
#include "player_test.h"  // first: Xlib's macros (None, Bool) would break GoogleTest's headers

#include "app/window_description.h"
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
  // Slides passed per second of a forward run with the pointer resting at (x, y). A capture
  // that missed 24 slides or more sees fewer, never more: this is a lower bound.
  double SlidesPerSecondAt(int x, int y) {
    MoveTo(x, y);
    WaitForChange();  // the new pace applies from the next count
    const std::vector<Sighting> seen = WatchTimed(milliseconds(2000));
    int passed = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
      if (seen[i].slide >= 0 && seen[i - 1].slide >= 0) passed += Slot(seen[i].slide - seen[i - 1].slide);
    }
    const double seconds = std::chrono::duration<double>(seen.back().time - seen.front().time).count();
    return seconds > 0 ? passed / seconds : 0;
  }

  // Near the bottom-right corner the show runs far slower than near the top-left, where k is
  // near 0 and it runs as fast as the player draws; `scale`: device pixels a pixel of the area.
  void ExpectPaceAtCorners(int scale) {
    const double bottom_right = SlidesPerSecondAt(scale * kBottomRightX, scale * kBottomRightY);
    const double top_left = SlidesPerSecondAt(scale, scale);

    EXPECT_GE(bottom_right, 10) << "still far faster than the start-up second a slide";
    EXPECT_LE(bottom_right, kMostSlidesPerSecondBottomRight + 5);
    EXPECT_GE(top_left, 2 * kMostSlidesPerSecondBottomRight);
  }

  // In scrub mode: moves the pointer and expects exactly one step, to `expected`.
  void ScrubTo(int x, int y, int expected) {
    MoveTo(x, y);
    WaitUntilShown(expected);
    EXPECT_EQ(Watch(milliseconds(300)), (std::vector<int>{expected})) << "one slide per move";
  }
};

TEST_F(MouseTest, PointerNearTheTopLeftRunsTheShowFarFasterThanNearTheBottomRight) { ExpectPaceAtCorners(1); }

// On a desktop at twice the layout's density each pixel of the slide area is 2 x 2 device
// pixels, and the pointer sets the same pace at the same place of the picture.
class TwiceTheDensityMouseTest : public MouseTest {
 protected:
  TwiceTheDensityMouseTest() { UseScreen(2560, 1600, 192); }
};

TEST_F(TwiceTheDensityMouseTest, PointerSetsThePaceAsAtTheLayoutsOwnSize) { ExpectPaceAtCorners(2); }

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

// A window that comes to lie under a pointer at rest meets the pointer there; the pointer has
// not moved, so the pace stays where it was. Whether a window opening under the pointer meets
// it before or after start-up (which sets the pace afresh) is up to the window manager's
// timing: moving the running show's window under the pointer meets it after, every time.
TEST_F(MouseTest, AWindowComingUnderARestingPointerKeepsThePaceUntilThePointerMoves) {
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

  const std::vector<Sighting> resting = WatchTimed(milliseconds(3000));
  EXPECT_GE(StepsOf(resting).forward, 1) << "the show runs on: " << testing::PrintToString(SlidesOf(resting));
  EXPECT_LE(StepsOf(resting).forward, 5) << "at the start-up pace, a slide a second";

  // One pixel up and left: now it has moved, and sets the pace.
  ASSERT_TRUE(MovePointer(display(), None, pointer.x - 1, pointer.y - 1));
  WaitForChange();
  const Steps moved = StepsOf(WatchTimed(milliseconds(1500)));
  EXPECT_GE(moved.forward, 10);
}

}  // namespace
}  // namespace e2e
