/*
 * Checks FitSlideArea on a table of client sizes, from a single pixel to three times the slide
 * area's own 1018 x 736, comparing the fitted size, full height and scale flags with worked-out
 * values.
 */
#include "platform/geometry/slide_area_fit.h"

#include <gtest/gtest.h>

namespace tovan {
namespace {

TEST(SlideAreaFitTest, TheAreaFillsTheSideThatRunsOutFirstAndKeepsItsAspect) {
  const struct Case {
    const char* name;
    int client_width, client_height;
    int width, visible_rows;
    // Follows from the rounded rows, not the exact scale: 1145 wide gives 827.8 rows, rounded to
    // 828, and 828 * 768 / 736 is 864, where the unrounded scale would give 863.8.
    double height;  // the whole surface, its hidden rows included
    int whole_scale;
  } cases[] = {
      {"its own size", 1018, 736, 1018, 736, 768, 1},
      {"twice", 2036, 1472, 2036, 1472, 1536, 2},
      {"three times", 3054, 2208, 3054, 2208, 2304, 3},
      {"one and a half", 1527, 1104, 1527, 1104, 1152, 0},
      {"an eighth more: rounded", 1145, 828, 1145, 828, 864, 0},
      {"wider than its aspect: height rules", 1300, 736, 1018, 736, 768, 1},
      {"taller: width rules", 1018, 900, 1018, 736, 768, 1},
      {"narrow tile", 509, 1000, 509, 368, 384, 0},
      {"twice as wide, as tall: its own size", 2036, 736, 1018, 736, 768, 1},
      {"one pixel", 1, 1, 1, 1, 768.0 / 736, 0},
  };
  for (const Case& c : cases) {
    const DrawnSlideArea area = FitSlideArea(c.client_width, c.client_height);
    EXPECT_EQ(area.width, c.width) << c.name;
    EXPECT_EQ(area.visible_rows, c.visible_rows) << c.name;
    EXPECT_DOUBLE_EQ(area.height, c.height) << c.name;
    // 0 marks a scale that is not a whole number, such as 1527 / 1018 = 1.5.
    EXPECT_EQ(area.whole_scale(), c.whole_scale) << c.name;
    // Depends on the fitted size, not the client's: 1300 x 736 still counts as unscaled.
    EXPECT_EQ(area.unscaled(), c.width == 1018 && c.visible_rows == 736) << c.name;
  }
}

}  // namespace
}  // namespace tovan
