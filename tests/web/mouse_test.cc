// The mouse over the slide area, at any size of it: in speed mode the pointer's place sets the
// pace; a click switches to scrub mode, where each move steps the show, down or sideways
// forward, up back; another click resumes the run; a double click ends the show.
#include <iostream>
#include <thread>

#include "page_test.h"

namespace web {
namespace {

// The pace the pointer sets at pixel (x, y) of the slide area at its own size: k = X * 30 * Y
// in the area's user scale (14.882802 units across its 1018 pixels, 29.84375 down its 768,
// the 32 below the 736 shown included), the number of microseconds each cycle counts.
double CountAt(int x, int y) { return (14.882802 * x / 1018) * 30 * (29.84375 * y / 768); }

// Near the bottom-right corner: k is about 12,500, so a cycle lasts 12.5 ms at least and the
// show cannot pass more than 80 slides a second there.
constexpr int kBottomRightX = 1010;
constexpr int kBottomRightY = 728;
const double kMostSlidesPerSecondBottomRight = 1e6 / CountAt(kBottomRightX, kBottomRightY);

class MouseTest : public PageTest {
 protected:
  // Slides shown per second once the pointer has come to rest at (x, y): each cycle of a run
  // shows one, drawn once. Counted as the page puts them on the canvas: captures, a few dozen
  // a second, would miss whole rounds of the 24 slides at the fastest pace.
  double SlidesPerSecondAt(int x, int y) {
    MoveTo(x, y);
    WaitForChange();  // the new pace applies from the next count
    const int before = page_->PicturesPut();
    const auto start = Clock::now();
    std::this_thread::sleep_for(milliseconds(2000));
    const int shown = page_->PicturesPut() - before;
    return shown / std::chrono::duration<double>(Clock::now() - start).count();
  }

  // Near the bottom-right corner the show runs far slower than near the top-left, where k is
  // near 0 and it runs as fast as the page draws. How fast that is depends on the machine and
  // its load: the top-left is judged against the bottom-right measured in the same run, where
  // each cycle adds a count of 12.5 ms.
  void ExpectPaceAtCorners() {
    const double bottom_right = SlidesPerSecondAt(kBottomRightX, kBottomRightY);
    const double top_left = SlidesPerSecondAt(1, 1);
    std::cout << "pace at ratio " << Ratio() << " in a slide area of " << SlideArea().width << " CSS pixels: bottom-right "
              << bottom_right << " slides/s, top-left " << top_left << " slides/s\n";

    EXPECT_GE(bottom_right, 10) << "still far faster than the start-up second a slide";
    EXPECT_LE(bottom_right, kMostSlidesPerSecondBottomRight + 5);
    EXPECT_GE(top_left, 1.5 * bottom_right) << "a frame a cycle, without the count";
  }

  // In scrub mode: moves the pointer and expects exactly one step, to `expected`.
  void ScrubTo(int x, int y, int expected) {
    MoveTo(x, y);
    WaitUntilShown(expected);
    EXPECT_EQ(Watch(milliseconds(300)), (std::vector<int>{expected})) << "one slide per move";
  }
};

TEST_F(MouseTest, PointerNearTheTopLeftRunsTheShowFarFasterThanNearTheBottomRight) { ExpectPaceAtCorners(); }

// The slide area scaled down to fit a smaller view: the same place of the picture sets the
// same pace.
class SmallViewMouseTest : public MouseTest {
 protected:
  SmallViewMouseTest() { UseView(700, 520); }
};

TEST_F(SmallViewMouseTest, PointerSetsThePaceAsAtTheAreasOwnSize) {
  ASSERT_LT(SlideArea().width, 700) << "precondition: the slide area is scaled down";
  ExpectPaceAtCorners();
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
}

TEST_F(MouseTest, DoubleClickEndsTheShowAndThePageGoesIdle) {
  MoveTo(500, 300);
  WaitForChange();
  DoubleClick();
  ASSERT_TRUE(WaitForEnd());
  ExpectEndedAndIdle();
}

}  // namespace
}  // namespace web
