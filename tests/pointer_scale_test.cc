#include "platform/pointer_scale.h"

#include <gtest/gtest.h>

namespace tovan {
namespace {

TEST(PointerScaleTest, PixelsMapToTheSlideAreasUserScale) {
  struct Case {
    const char* name;
    int column, row;
    double x, y;  // expected, to within a float's rounding
  } cases[] = {
      {"top-left pixel", 0, 0, 0.0, 0.0},
      {"last column of the surface", 1017, 0, 14.868182, 0.0},
      {"last visible row", 0, 735, 0.0, 28.561401},
      {"bottom-right visible pixel", 1017, 735, 14.868182, 28.561401},
      {"middle", 509, 384, 7.441401, 14.921875},
      {"one past the surface", 1018, 768, 14.882802, 29.84375},
      {"left of and above the area", -10, -1, -0.146197, -0.038859},
  };
  for (const Case& c : cases) {
    const UserPoint point = PixelToUserScale(c.column, c.row);
    EXPECT_NEAR(point.x, c.x, 2e-6) << c.name;
    EXPECT_NEAR(point.y, c.y, 2e-6) << c.name;
  }
}

}  // namespace
}  // namespace tovan
