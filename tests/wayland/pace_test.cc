// The pace as a viewer sees it: the start-up run, one slide a second; then the pointer's
// place over the picture, far faster near the top-left than near the bottom-right.
#include <iostream>

#include "description/window_description.h"
#include "wayland_player_test.h"

namespace e2e {
namespace {

// The pace the pointer sets at pixel (x, y) of the slide area: k = X * 30 * Y in the area's
// user scale, the number of counting steps (microseconds) in each cycle.
double CountAt(int x, int y) {
  const double user_x = tovan::kScaleWidth * x / tovan::kPicture1Width;
  const double user_y = tovan::kScaleHeight * y / tovan::kPicture1Height;
  return user_x * 30 * user_y;
}

// Near the bottom-right corner k is about 12,500: a cycle lasts 12.5 ms at least, and the
// show cannot pass more than 80 slides a second there.
constexpr int kBottomRightX = 1010;
constexpr int kBottomRightY = 728;
const double kMostSlidesPerSecondBottomRight = 1e6 / CountAt(kBottomRightX, kBottomRightY);

class StartUpTest : public WaylandPlayerTest {
 protected:
  StartUpTest() { SkipAwaitReady(); }
};

// Slide 1 is on screen while loading lasts; then the show runs forward a slide a second.
TEST_F(StartUpTest, OpensOnSlideOneThenRunsForwardAboutASlideASecond) {
  std::vector<int> seen = Watch(milliseconds(6000));
  std::erase(seen, kBlank);  // the window before its first slide is drawn
  ASSERT_FALSE(seen.empty());
  EXPECT_TRUE(seen.front() == 0 || seen.front() == 1) << "opens on " << testing::PrintToString(seen);
  if (seen.front() == 0) seen.erase(seen.begin());
  ASSERT_FALSE(seen.empty()) << "no slide after slide 1";
  EXPECT_EQ(seen.front(), 1) << testing::PrintToString(seen);
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i], Slot(seen[i - 1] + 1)) << "change " << i << " of " << testing::PrintToString(seen);
  }
  const int changes = static_cast<int>(seen.size()) - 1;
  EXPECT_GE(changes, 3) << testing::PrintToString(seen);
  EXPECT_LE(changes, 8) << testing::PrintToString(seen);
}

class PointerPaceTest : public WaylandPlayerTest {
 protected:
  // Slides passed per second of a forward run, after the pointer came from outside the window
  // straight to (x, y) of the slide area and rested there, from the first change on (the new
  // pace applies from the next count). A watcher that missed 24 slides or more between two
  // pictures sees fewer, never more: this is a lower bound.
  double SlidesPerSecondAfterAJumpTo(int x, int y) {
    TakePointerOut();
    MoveTo(x, y);
    WaitForChange();
    const std::vector<Sighting> seen = WatchTimed(milliseconds(2000));
    int passed = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) {
      if (seen[i].slide >= 0 && seen[i - 1].slide >= 0) passed += Slot(seen[i].slide - seen[i - 1].slide);
    }
    const double seconds = std::chrono::duration<double>(seen.back().time - seen.front().time).count();
    return seconds > 0 ? passed / seconds : 0;
  }
};

// Near the top-left k is near 0 and the show runs as fast as the player draws; how fast that
// is depends on the machine and its load, so the top-left is judged against the bottom-right
// measured in the same run, where each cycle adds a count of 12.5 ms.
TEST_F(PointerPaceTest, JumpingInNearTheTopLeftRunsTheShowFarFasterThanNearTheBottomRight) {
  const double bottom_right = SlidesPerSecondAfterAJumpTo(kBottomRightX, kBottomRightY);
  const double top_left = SlidesPerSecondAfterAJumpTo(1, 1);
  std::cout << "pace after a jump in at scale " << scale() << ": bottom-right " << bottom_right
            << " slides/s, top-left " << top_left << " slides/s\n";

  EXPECT_GE(bottom_right, 10) << "still far faster than the start-up second a slide";
  EXPECT_LE(bottom_right, kMostSlidesPerSecondBottomRight + 5);
  EXPECT_GE(top_left, 1.5 * bottom_right) << "a frame a cycle, without the count";

  // A cycle at the bottom-right lasts its count and a frame, and the top-left's pace says at
  // most how long a frame takes. Half the pace that gives is still far above what a pointer
  // read in device pixels at scale 2 would set there: a count four times as long, 50 ms.
  if (top_left > 0) {
    const double cycle = CountAt(kBottomRightX, kBottomRightY) / 1e6 + 1 / top_left;
    EXPECT_GE(bottom_right, 0.5 / cycle) << "the pointer's place read in the slide area's own pixels";
  }
}

}  // namespace
}  // namespace e2e
