// The pointer over the slide area: in speed mode its place sets the pace, near the top-left
// as fast as the program draws, near the bottom-right a count of some 12.5 ms a cycle; after
// a click each move steps the show, down or sideways forward, up back; another click resumes
// the run that the first one interrupted. At every scale the same place of the picture does
// the same.
#include <iostream>
#include <thread>

#include "behaviour_test.h"
#include "description/window_description.h"
#include "pace.h"

namespace e2e {
namespace {

// As the slides are decoded: their own colours but for a level of rounding and a conversion on
// the way.
constexpr int kPixelTolerance = 3;

class PointerTest : public BehaviourTest {
 protected:
  // Slides passed per second of a forward run, after the pointer came from outside the window
  // straight to (x, y) of the slide area and rested there, from the first change on (the new
  // pace applies from the next count). Counted as the program puts its pictures up where the
  // system counts them; else from captures, which miss whole rounds of the 24 slides at the
  // fastest pace: a lower bound then.
  double SlidesPerSecondAfterAJumpTo(int x, int y) {
    PointerOut();
    MoveTo(x, y);
    WaitForChange();
    if (driver().PicturesPut() >= 0) {
      const int before = driver().PicturesPut();
      const auto start = Clock::now();
      std::this_thread::sleep_for(milliseconds(2000));
      const int put = driver().PicturesPut() - before;
      return put / std::chrono::duration<double>(Clock::now() - start).count();
    }
    return SlidesPerSecond(WatchTimed(milliseconds(2000)));
  }

  // In scrub mode: moves the pointer and expects exactly one step, to `expected`.
  void ScrubTo(int x, int y, int expected) {
    MoveTo(x, y);
    WaitUntilShown(expected);
    EXPECT_EQ(Watch(milliseconds(300)), (std::vector<int>{expected})) << "one slide per move";
  }
};

// How fast the program draws depends on the machine and its load (a frame at twice the scale
// under Wine takes some 7 to 10 ms on a busy machine): the top-left is judged against the
// bottom-right measured in the same run, where each cycle adds a count of 12.5 ms.
TEST_F(PointerTest, JumpingInNearTheTopLeftRunsTheShowFarFasterThanNearTheBottomRight) {
  const double bottom_right = SlidesPerSecondAfterAJumpTo(kBottomRightX, kBottomRightY);
  const double top_left = SlidesPerSecondAfterAJumpTo(1, 1);
  std::cout << "pace after a jump in on " << driver().Name() << ": bottom-right " << bottom_right
            << " slides/s, top-left " << top_left << " slides/s\n";

  EXPECT_GE(bottom_right, 10) << "still far faster than the start-up second a slide";
  EXPECT_LE(bottom_right, MostSlidesPerSecondBottomRight() + 5);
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

// In scrub mode a jump into the window is a move like any other: one step.
TEST_F(PointerTest, InScrubModeAPointerJumpingInStepsOnce) {
  const int settled = EnterScrubMode();
  PointerOut();
  ScrubTo(500, 600, Slot(settled + 1));  // lower than where it left: forward
}

TEST_F(PointerTest, ScrubModeStepsOneSlidePerMoveAndASecondClickResumesTheRun) {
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
  ExpectQuits(kQuitTimeout);
}

// The slide the show stops on after a fast run is the one on screen: "*" then steps from it
// to the next. A picture put off (for a buffer the system still held, say) and never drawn
// would leave an older slide on screen than the show's.
TEST_F(PointerTest, AFastRunHaltedShowsTheSlideItHaltedOn) {
  MoveTo(1, 1);
  WaitForChange();
  std::this_thread::sleep_for(milliseconds(1000));
  Press(' ');
  const int halted = SettledSlide(milliseconds(600));
  ASSERT_GE(halted, 0) << "the show did not settle on a slide";
  Press('*');
  EXPECT_EQ(WaitUntilShown(Slot(halted + 1)).back(), Slot(halted + 1)) << "the show was on another slide than the screen";
  EXPECT_EQ(Watch(milliseconds(600)), (std::vector<int>{Slot(halted + 1)}));
}

// At the fastest pace every picture the screen shows is one whole slide: none is drawn into
// memory the system is still reading from.
TEST_F(PointerTest, AtTheFastestPaceEveryPictureIsOneWholeSlide) {
  const double s = driver().DevicePixelsPerPixel();
  if (s != static_cast<int>(s)) GTEST_SKIP() << "at a fractional scale the slides are filtered";
  MoveTo(1, 1);
  WaitForChange();
  const auto end = Clock::now() + milliseconds(2500);
  int pictures = 0, slides = 0;
  int last = kUnknown;
  while (Clock::now() < end && !HasFailure()) {
    Image shot;
    std::string err;
    ASSERT_TRUE(driver().CaptureDevicePixels(&shot, &err)) << err;
    const int scale = static_cast<int>(s);
    // The slide the matcher tells by its band, then the whole picture against that slide.
    Image area(tovan::kClientWidth, tovan::kClientHeight);
    for (int y = 0; y < area.height && y * scale < shot.height; ++y) {
      for (int x = 0; x < area.width && x * scale < shot.width; ++x) {
        std::copy_n(shot.Pixel(x * scale, y * scale), 4, area.Pixel(x, y));
      }
    }
    const ScreenRect band = ReferenceMatcher().region();
    Image rows(band.width, band.height);
    for (int y = 0; y < band.height; ++y) std::copy_n(area.Pixel(band.x, band.y + y), band.width * 4, rows.Pixel(0, y));
    const int slot = ReferenceMatcher().Identify(rows);
    ++pictures;
    if (slot < 0) {
      ADD_FAILURE() << "picture " << pictures << " is no slide by its band";
      break;
    }
    slides += slot != last;
    last = slot;
    const PixelDifference difference =
        Compare(area, driver().Reference(slot).TopLeft(tovan::kClientWidth, tovan::kClientHeight), kPixelTolerance);
    EXPECT_EQ(difference.pixels_over_tolerance, 0)
        << "picture " << pictures << " is not all of slot " << slot << ": largest difference " << difference.max_channel;
  }
  std::cout << pictures << " pictures at the fastest pace, " << slides << " changes of slide\n";
  EXPECT_GE(slides, 5) << "precondition: the show ran fast while it was watched";
}

}  // namespace
}  // namespace e2e
