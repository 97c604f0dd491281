// The slide on screen: each of the 24 slides whole at the slide area's top-left, each of its
// pixels a block of device pixels as large as the scale (1 x 1 at the layout's own density),
// in the slide's own colours (but where the pointer rests, which a compositor may draw over
// them).
#include <algorithm>

#include "behaviour_test.h"
#include "description/window_description.h"
#include "pace.h"

namespace e2e {
namespace {

// The slides' own colours but for a level of rounding and a conversion on the way.
constexpr int kPixelTolerance = 3;

using ScreenTest = BehaviourTest;

TEST_F(ScreenTest, ShowsEverySlideEachPixelAScaleByScaleBlock) {
  const double density = driver().DevicePixelsPerPixel();
  if (density != static_cast<int>(density)) GTEST_SKIP() << "at a fractional scale the slides are filtered";
  const int s = static_cast<int>(density);
  int shown = Enter(ShowState::kStopped);
  MoveTo(1, 1);  // a stopped show keeps cycling; at this pace each step shows at once
  for (int i = 0; i < tovan::kSlideCount && !HasFailure(); ++i) {
    Image shot;
    std::string err;
    ASSERT_TRUE(driver().CaptureDevicePixels(&shot, &err)) << err;
    ASSERT_EQ(shot.width, s * tovan::kClientWidth);
    ASSERT_EQ(shot.height, s * tovan::kClientHeight);
    const Image& slide = driver().Reference(shown);
    Image blocks(shot.width, shot.height);
    for (int y = 0; y < blocks.height; ++y) {
      for (int x = 0; x < blocks.width; ++x) std::copy_n(slide.Pixel(x / s, y / s), 4, blocks.Pixel(x, y));
    }
    LeaveOutPointer(&shot, 1, 1, s);
    LeaveOutPointer(&blocks, 1, 1, s);
    const PixelDifference difference = Compare(shot, blocks, kPixelTolerance);
    EXPECT_EQ(difference.pixels_over_tolerance, 0) << "slot " << shown << ": largest difference "
                                                   << difference.max_channel << ", mean " << difference.mean_channel;
    Press('*');
    shown = Slot(shown + 1);
    WaitUntilShown(shown);
  }
}

}  // namespace
}  // namespace e2e
