/*
 * Checks the size and place a window gets on the usable part of a screen. One table goes through
 * FitWindow, which is given the frame's borders, and the results are compared as client size and
 * frame corner. MayNotFit is asked separately, from scale and screen area alone.
 */
#include "platform/window/window_fit.h"

#include <gtest/gtest.h>

namespace tovan {
namespace {

// Costs 2 pixels of the width and 21 of the height.
constexpr FrameBorders kOpenbox{20, 1, 1, 1};

// At 800 x 600 the client can have 798 x 579; 798 / 1018 is the smaller ratio, so width decides
// and 736 x 798 / 1018 = 576.9 is cut to 576. The 3 rows left are halved and cut, giving y = 1.
// With no room the client is 1 x 1 and y stops at the area's top instead of going negative.
TEST(WindowFitTest, TheWindowKeepsItsScaleWhereItFitsAndShrinksWholeOntoTheScreenWhereNot) {
  const struct Case {
    const char* name;
    double scale;
    ScreenArea usable;
    FrameBorders frame;
    int client_width, client_height;
    int frame_x, frame_y;
  } cases[] = {
      {"1024 x 768: fits at scale 1, frame on screen", 1, {0, 0, 1024, 768}, kOpenbox, 1018, 736, 2, 5},
      {"the layout's own frame fills 1024 x 768 exactly", 1, {0, 0, 1024, 768}, kLayoutFrame, 1018, 736, 0, 0},
      {"800 x 600: lowered below 1, width rules", 1, {0, 0, 800, 600}, kOpenbox, 798, 576, 0, 1},
      {"800 x 600 under a panel", 1, {0, 30, 800, 570}, kOpenbox, 759, 549, 19, 30},
      {"2560 x 1600 at 2: fits", 2, {0, 0, 2560, 1600}, kOpenbox, 2036, 1472, 261, 53},
      {"1920 x 1080 at 2: lowered, height rules", 2, {0, 0, 1920, 1080}, kOpenbox, 1464, 1059, 227, 0},
      // 736 x (746 / 736) comes out a hair below 746 in floating point.
      {"1366 x 767 at 2: the height filled exactly", 2, {0, 0, 1366, 767}, kOpenbox, 1031, 746, 166, 0},
      {"at 1.5 on a second monitor", 1.5, {1920, 0, 2560, 1440}, kOpenbox, 1527, 1104, 1920 + 515, 157},
      {"no room at all", 1, {0, 0, 10, 10}, kOpenbox, 1, 1, 3, 0},
  };
  for (const Case& c : cases) {
    const WindowFit fit = FitWindow(c.scale, c.usable, c.frame);
    EXPECT_EQ(fit.client_width, c.client_width) << c.name;
    EXPECT_EQ(fit.client_height, c.client_height) << c.name;
    EXPECT_EQ(fit.frame_x, c.frame_x) << c.name;
    EXPECT_EQ(fit.frame_y, c.frame_y) << c.name;
    // The frame whole on the usable area, wherever there is room for it.
    if (c.client_width > 1) {
      EXPECT_GE(fit.frame_x, c.usable.x) << c.name;
      EXPECT_GE(fit.frame_y, c.usable.y) << c.name;
      EXPECT_LE(fit.frame_x + c.frame.left + fit.client_width + c.frame.right, c.usable.x + c.usable.width) << c.name;
      EXPECT_LE(fit.frame_y + c.frame.top + fit.client_height + c.frame.bottom, c.usable.y + c.usable.height) << c.name;
    }
  }
}

// 1280 x 800 at scale 1 and 2560 x 1600 at 2 have the same proportions but different answers: 64
// spare rows against 128, so the slack counts in screen pixels.
TEST(WindowFitTest, OnlyAWindowCloseToTheScreensSizeIsFittedAtAll) {
  EXPECT_FALSE(MayNotFit(1, {0, 0, 1280, 1024}));  // as at 96 dpi on most screens: untouched
  EXPECT_FALSE(MayNotFit(2, {0, 0, 2560, 1600}));
  EXPECT_TRUE(MayNotFit(1, {0, 0, 1024, 768}));
  EXPECT_TRUE(MayNotFit(1, {0, 0, 1280, 800}));
  EXPECT_TRUE(MayNotFit(2, {0, 0, 1920, 1080}));
}

}  // namespace
}  // namespace tovan
