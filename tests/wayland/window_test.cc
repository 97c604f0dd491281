// The window as sway sees it, and the picture in it as grim reads it off the output.
#include <algorithm>

#include "description/window_description.h"
#include "harness/grim.h"
#include "wayland_player_test.h"

namespace e2e {
namespace {

// The slides are drawn unscaled (each pixel a scale x scale block of device pixels), so the
// output shows them but for the rounding of their colour conversion: a level, and room for a
// conversion on the way, nothing more.
constexpr int kPixelTolerance = 3;

using WindowTest = WaylandPlayerTest;

TEST_F(WindowTest, TitleIsTheHelpTextByteForByteAndAppIdNamesTheDesktopEntry) {
  EXPECT_EQ(player().window().title, tovan::kCaption);
  EXPECT_EQ(player().window().app_id, "io.github.tovan.Tovan");
}

// The window's fixed size (the same least and greatest size) makes sway float it by itself
// at that size: the session's configuration has no rule for it.
TEST_F(WindowTest, FloatsAt1018By736LogicalPixels) {
  EXPECT_TRUE(player().window().floating) << "sway tiled the window: its size is not fixed";
  EXPECT_EQ(player().window().content.width, tovan::kClientWidth);
  EXPECT_EQ(player().window().content.height, tovan::kClientHeight);
}

TEST_F(WindowTest, ShowsTheSlideSharpEachPixelAScaleByScaleBlock) {
  const int shown = Enter(ShowState::kStopped);
  Image shot;
  std::string err;
  ASSERT_TRUE(GrimCapture(desktop_.session(), player().window().content, &shot, &err)) << err;
  const int s = scale();
  ASSERT_EQ(shot.width, s * tovan::kClientWidth);
  ASSERT_EQ(shot.height, s * tovan::kClientHeight);
  const Image& slide = ReferenceSlides()[shown];
  Image blocks(shot.width, shot.height);
  for (int y = 0; y < blocks.height; ++y) {
    for (int x = 0; x < blocks.width; ++x) std::copy_n(slide.Pixel(x / s, y / s), 4, blocks.Pixel(x, y));
  }
  const PixelDifference difference = Compare(shot, blocks, kPixelTolerance);
  EXPECT_EQ(difference.pixels_over_tolerance, 0)
      << "slot " << shown << ": largest difference " << difference.max_channel << ", mean " << difference.mean_channel;
}

}  // namespace
}  // namespace e2e
