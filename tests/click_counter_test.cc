#include "platform/events/click_counter.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovan {
namespace {

struct Press {
  std::uint32_t time_ms;
  int x, y;
};

// SDL's own spacing, the counter on every desktop without a setting of its own (X11, Wayland,
// the browser): the rows at the edges pin the spacing it allows, 500 ms and 32 pixels each way.
// Windows hands over the user's own settings, whose shape the next test covers.
ClickCounter PlatformCounter() { return SdlClickCounter(); }

TEST(ClickCounterTest, TellsDoubleClicksBySpacingInTimeAndPlace) {
  struct Case {
    const char* name;
    std::vector<Press> presses;
    std::vector<int> counts;
  } cases[] = {
      {"quick pair", {{1000, 10, 10}, {1080, 10, 10}}, {1, 2}},
      {"700 ms apart: two clicks", {{1000, 10, 10}, {1700, 10, 10}}, {1, 1}},
      {"at the interval", {{1000, 10, 10}, {1500, 10, 10}}, {1, 2}},
      {"just past the interval", {{1000, 10, 10}, {1501, 10, 10}}, {1, 1}},
      {"at the radius both ways", {{1000, 10, 10}, {1100, 42, 42}}, {1, 2}},
      {"at the radius, left and up", {{1000, 42, 42}, {1100, 10, 10}}, {1, 2}},
      {"just too far right", {{1000, 10, 10}, {1100, 43, 10}}, {1, 1}},
      {"just too far left", {{1000, 43, 10}, {1100, 10, 10}}, {1, 1}},
      {"just too far down", {{1000, 10, 10}, {1100, 10, 43}}, {1, 1}},
      {"just too far up", {{1000, 10, 43}, {1100, 10, 10}}, {1, 1}},
      {"a third quick press starts afresh", {{1000, 5, 5}, {1100, 5, 5}, {1200, 5, 5}}, {1, 2, 1}},
      {"slow, then a quick pair", {{0, 5, 5}, {900, 5, 5}, {1000, 5, 5}}, {1, 1, 2}},
      {"across the clock's wrap", {{0xFFFFFF00u, 5, 5}, {0x50, 5, 5}}, {1, 2}},
      {"a stamp older than the last", {{5000, 5, 5}, {4900, 5, 5}}, {1, 1}},
  };
  for (const Case& c : cases) {
    ClickCounter counter = PlatformCounter();
    std::vector<int> counts;
    for (const Press& p : c.presses) counts.push_back(counter.Press(p.time_ms, p.x, p.y));
    EXPECT_EQ(counts, c.counts) << c.name;
  }
}

// Windows' double-click area is a rectangle of its own width and height (4 x 4 by default,
// set apart by the user): a counter of 2 pixels across and 4 down.
TEST(ClickCounterTest, AreaMayBeWiderThanHigh) {
  struct Case {
    const char* name;
    int dx, dy;
    int count;
  } cases[] = {
      {"at the edge across", 2, 0, 2}, {"past it across", 3, 0, 1},      {"at the edge down", 0, 4, 2},
      {"past it down", 0, 5, 1},       {"up and left alike", -2, -4, 2},
  };
  for (const Case& c : cases) {
    ClickCounter counter(500, 2, 4);
    counter.Press(1000, 100, 100);
    EXPECT_EQ(counter.Press(1100, 100 + c.dx, 100 + c.dy), c.count) << c.name;
  }
}

}  // namespace
}  // namespace tovan
