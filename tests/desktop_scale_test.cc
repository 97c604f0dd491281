/*
 * Checks how DesktopScale settles on one factor from several desktop settings. Each row fills
 * ScaleSettings with GDK_SCALE, Xft.dpi and the monitor's DPI, in that order, and names the scale
 * expected. A source that is missing or unusable passes the choice on, and where none is left the
 * scale is 1.
 */
#include "platform/window/desktop_scale.h"

#include <gtest/gtest.h>

namespace tovan {
namespace {

TEST(DesktopScaleTest, TheFirstSourceThatSaysAScaleGivesIt) {
  const struct Case {
    const char* name;
    // GDK_SCALE is the factor itself; a DPI is divided by 96, so '120.0' gives 1.25 and '72' gives
    // 0.75, below 1.
    ScaleSettings settings;
    double scale;
  } cases[] = {
      {"nothing said", {}, 1},
      {"Xft.dpi at the layout's density", {nullptr, "96", 0}, 1},
      {"Xft.dpi 192", {nullptr, "192", 0}, 2},
      {"Xft.dpi 144: fractional", {nullptr, "144", 0}, 1.5},
      {"Xft.dpi 120, as a decimal", {nullptr, "120.0", 0}, 1.25},
      {"Xft.dpi below 96", {nullptr, "72", 0}, 0.75},
      {"GDK_SCALE alone", {"2", nullptr, 0}, 2},
      // A 200% desktop sets both; each names the whole scale: 2, never 4.
      {"GDK_SCALE and Xft.dpi of one desktop", {"2", "192", 0}, 2},
      {"GDK_SCALE comes first", {"1", "192", 0}, 1},
      {"GDK_SCALE unusable: Xft.dpi next", {"0", "144", 0}, 1.5},
      {"GDK_SCALE not a whole number: Xft.dpi next", {"1.5", "192", 0}, 2},
      {"GDK_SCALE empty: Xft.dpi next", {"", "192", 0}, 2},
      {"Xft.dpi not a number", {nullptr, "high", 0}, 1},
      {"Xft.dpi with a unit after it", {nullptr, "192dpi", 0}, 1},
      {"Xft.dpi with blanks after it", {nullptr, "192 ", 0}, 2},
      {"Xft.dpi of no screen", {nullptr, "0", 0}, 1},
      {"Xft.dpi absurdly high", {nullptr, "100000", 0}, 1},
      {"monitor DPI (Windows)", {nullptr, nullptr, 144}, 1.5},
      {"monitor DPI unknown", {nullptr, nullptr, 0}, 1},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(DesktopScale(c.settings), c.scale) << c.name;
}

}  // namespace
}  // namespace tovan
