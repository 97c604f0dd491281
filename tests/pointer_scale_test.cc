#include "platform/events/pointer_scale.h"

#include <gtest/gtest.h>

#include "description/window_description.h"

namespace tovan {
namespace {

// Each coordinate is the float nearest the exact one, compared exactly. The pixel one past the
// surface gives the scale's own constants: a constant a float off is seen there.
TEST(PointerScaleTest, PixelsMapToTheSlideAreasUserScale) {
  const DrawnSlideArea unscaled = FitSlideArea(kClientWidth, kClientHeight);
  const DrawnSlideArea doubled = FitSlideArea(2 * kClientWidth, 2 * kClientHeight);
  const DrawnSlideArea half_again = FitSlideArea(1527, 1104);
  const DrawnSlideArea tall_window = FitSlideArea(509, 900);  // forced on it: half width
  struct Case {
    const char* name;
    const DrawnSlideArea& area;
    int column, row;
    float x, y;
  } cases[] = {
      {"top-left pixel", unscaled, 0, 0, 0, 0},
      {"last column of the surface", unscaled, 1017, 0, 14.8681822f, 0},
      {"last visible row", unscaled, 0, 735, 0, 28.5614014f},
      {"bottom-right visible pixel", unscaled, 1017, 735, 14.8681822f, 28.5614014f},
      {"middle", unscaled, 509, 384, 7.441401f, 14.921875f},
      {"one past the surface", unscaled, 1018, 768, 14.882802f, 29.84375f},
      {"left of and above the area", unscaled, -10, -1, -0.146196485f, -0.0388590507f},
      // At twice the size each slide pixel is 2 x 2 device pixels: the same spans, finer steps.
      {"twice: top-left", doubled, 0, 0, 0, 0},
      {"twice: bottom-right visible pixel", doubled, 2035, 1471, 14.8754921f, 28.5808315f},
      {"twice: middle", doubled, 1018, 768, 7.441401f, 14.921875f},
      {"one and a half: bottom-right visible pixel", half_again, 1526, 1103, 14.8730555f, 28.5743542f},
      {"forced narrow: last column", tall_window, 508, 0, 14.8535624f, 0},
      {"forced narrow: below the area, beside the black", tall_window, 0, 400, 0, 31.0872402f},
  };
  for (const Case& c : cases) {
    const UserPoint point = PixelToUserScale(c.column, c.row, c.area);
    EXPECT_EQ(point.x, c.x) << c.name;
    EXPECT_EQ(point.y, c.y) << c.name;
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
