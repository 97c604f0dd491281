#include "platform/pointer_scale.h"

#include <gtest/gtest.h>

namespace tovan {
namespace {

// Each coordinate is the float nearest the exact one, compared exactly. The pixel one past the
// surface gives the scale's own constants: a constant a float off is seen there.
TEST(PointerScaleTest, PixelsMapToTheSlideAreasUserScale) {
  struct Case {
    const char* name;
    int column, row;
    float x, y;
  } cases[] = {
      {"top-left pixel", 0, 0, 0, 0},
      {"last column of the surface", 1017, 0, 14.868182f, 0},
      {"last visible row", 0, 735, 0, 28.561401f},
      {"bottom-right visible pixel", 1017, 735, 14.868182f, 28.561401f},
      {"middle", 509, 384, 7.441401f, 14.921875f},
      {"one past the surface", 1018, 768, 14.882802f, 29.84375f},
      {"left of and above the area", -10, -1, -0.14619648f, -0.03885905f},
  };
  for (const Case& c : cases) {
    const UserPoint point = PixelToUserScale(c.column, c.row);
    EXPECT_EQ(point.x, c.x) << c.name;
    EXPECT_EQ(point.y, c.y) << c.name;
  }
}

}  // namespace
}  // namespace tovan
