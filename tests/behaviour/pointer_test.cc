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
  // In scrub mode: moves the pointer and expects exactly one step, to `expected`.
  void ScrubTo(int x, int y, int expected) {
    MoveTo(x, y);
    WaitUntilShown(expected);
    EXPECT_EQ(Watch(milliseconds(300)), (std::vector<int>{expected})) << "one slide per move";
  }
};

TEST_F(PointerTest, JumpingInNearTheTopLeftRunsTheShowFarFasterThanNearTheBottomRight) { ExpectPaceAtCorners(); }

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
  EXPECT_EQ(WaitUntilShown(Slot(halted + 1)).back(), Slot(halted + 1))
      << "the show was on another slide than the screen";
  EXPECT_EQ(Watch(milliseconds(600)), (std::vector<int>{Slot(halted + 1)}));
}

// At the fastest pace every picture the screen shows is one whole slide: none is drawn into
// memory the system is still reading from.
TEST_F(PointerTest, AtTheFastestPaceEveryPictureIsOneWholeSlide) {
  const double s = driver().DevicePixelsPerPixel();
  if (s != static_cast<int>(s)) GTEST_SKIP() << "at a fractional scale the slides are filtered";
  if (!driver().WhyPicturesMayTear().empty()) GTEST_SKIP() << driver().WhyPicturesMayTear();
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
    Image slide = driver().Reference(slot).TopLeft(tovan::kClientWidth, tovan::kClientHeight);
    LeaveOutPointer(&area, 1, 1, 1);
    LeaveOutPointer(&slide, 1, 1, 1);
    const PixelDifference difference = Compare(area, slide, kPixelTolerance);
    EXPECT_EQ(difference.pixels_over_tolerance, 0) << "picture " << pictures << " is not all of slot " << slot
                                                   << ": largest difference " << difference.max_channel;
  }
  std::cout << pictures << " pictures at the fastest pace, " << slides << " changes of slide\n";
  EXPECT_GE(slides, 5) << "precondition: the show ran fast while it was watched";
}

}  // namespace
}  // namespace e2e
