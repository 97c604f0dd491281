#include "platform/pointer_scale.h"

#include <gtest/gtest.h>

#include "app/window_description.h"

namespace tovan {
namespace {

TEST(PointerScaleTest, PixelsMapToTheSlideAreasUserScale) {
  const DrawnSlideArea unscaled = FitSlideArea(kClientWidth, kClientHeight);
  const DrawnSlideArea doubled = FitSlideArea(2 * kClientWidth, 2 * kClientHeight);
  const DrawnSlideArea half_again = FitSlideArea(1527, 1104);
  const DrawnSlideArea tall_window = FitSlideArea(509, 900);  // forced on it: half width
  struct Case {
    const char* name;
    const DrawnSlideArea& area;
    int column, row;
    double x, y;  // expected, to within a float's rounding
  } cases[] = {
      {"top-left pixel", unscaled, 0, 0, 0.0, 0.0},
      {"last column of the surface", unscaled, 1017, 0, 14.868182, 0.0},
      {"last visible row", unscaled, 0, 735, 0.0, 28.561401},
      {"bottom-right visible pixel", unscaled, 1017, 735, 14.868182, 28.561401},
      {"middle", unscaled, 509, 384, 7.441401, 14.921875},
      {"one past the surface", unscaled, 1018, 768, 14.882802, 29.84375},
      {"left of and above the area", unscaled, -10, -1, -0.146197, -0.038859},
      // At twice the size each slide pixel is 2 x 2 device pixels: the same spans, finer steps.
      {"twice: top-left", doubled, 0, 0, 0.0, 0.0},
      {"twice: bottom-right visible pixel", doubled, 2035, 1471, 14.875492, 28.580831},
      {"twice: middle", doubled, 1018, 768, 7.441401, 14.921875},
      {"one and a half: bottom-right visible pixel", half_again, 1526, 1103, 14.873056, 28.574354},
      {"forced narrow: last column", tall_window, 508, 0, 14.853563, 0.0},
      {"forced narrow: below the area, beside the black", tall_window, 0, 400, 0.0, 31.087240},
  };
  for (const Case& c : cases) {
    const UserPoint point = PixelToUserScale(c.column, c.row, c.area);
    EXPECT_NEAR(point.x, c.x, 2e-6) << c.name;
    EXPECT_NEAR(point.y, c.y, 2e-6) << c.name;
  }
}

// At the layout's own size the drawn surface is 1018 x 768 pixels, and every position reports
// exactly the float it always did: the pace set at any pixel stays what it was.
TEST(PointerScaleTest, UnscaledAreaReportsTheLayoutsOwnFloatsBitForBit) {
  const DrawnSlideArea unscaled = FitSlideArea(kClientWidth, kClientHeight);
  for (int column = -3; column <= kPicture1Width + 3; column += 7) {
    for (int row = -3; row <= kPicture1Height + 3; row += 5) {
      const UserPoint point = PixelToUserScale(column, row, unscaled);
      EXPECT_EQ(point.x, static_cast<float>(static_cast<double>(kScaleWidth) * column / kPicture1Width));
      EXPECT_EQ(point.y, static_cast<float>(static_cast<double>(kScaleHeight) * row / kPicture1Height));
    }
  }
}

}  // namespace
}  // namespace tovan
