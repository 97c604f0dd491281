// The start-up run as a viewer sees it: the window opens on slide 1, which stays while the
// slides load, then the show runs forward one slide at a time, about a second apart.
#include <algorithm>

#include "behaviour_test.h"

namespace e2e {
namespace {

class StartUpTest : public BehaviourTest {
 protected:
  StartUpTest() {
    SkipAwaitReady();
    AtOneScale();
  }
};

TEST_F(StartUpTest, OpensOnSlideOneThenRunsForwardAboutASlideASecond) {
  const std::vector<Sighting> watched = WatchTimed(milliseconds(6000));
  std::vector<Sighting> seen;  // the blank window before the first slide left out
  std::copy_if(watched.begin(), watched.end(), std::back_inserter(seen),
               [](const Sighting& s) { return s.slide != kBlank; });
  ASSERT_FALSE(seen.empty()) << "no slide on screen in 6 s";

  // Where the system keeps the first pictures the program put up, they tell the opening
  // (watching may begin once the show is some slides in: a page loads in its own time);
  // elsewhere the first captures do, slide 1 (slot 0) caught if the slides took long enough
  // to load, else slide 2 first for its whole cycle.
  const std::vector<int> put = driver().FirstSlidesPut();
  if (!put.empty()) {
    std::vector<int> opening = put;
    opening.erase(opening.begin(), std::find_if(opening.begin(), opening.end(), [](int s) { return s != kBlank; }));
    ASSERT_GE(opening.size(), 2u) << "first pictures put: " << testing::PrintToString(put);
    EXPECT_EQ(opening[0], 0) << "first pictures put: " << testing::PrintToString(put);
    EXPECT_EQ(opening[1], 1) << "first pictures put: " << testing::PrintToString(put);
  } else {
    if (seen.front().slide == 0) seen.erase(seen.begin());
    ASSERT_FALSE(seen.empty()) << "no slide after slide 1";
    EXPECT_EQ(seen.front().slide, 1) << "after the blank window and slide 1 (if caught): "
                                     << testing::PrintToString(SlidesOf(watched));
  }

  const std::vector<int> slides = SlidesOf(seen);
  const int changes = static_cast<int>(seen.size()) - 1;
  EXPECT_GE(changes, 3) << testing::PrintToString(slides);
  EXPECT_LE(changes, 8) << testing::PrintToString(slides);
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].slide, Slot(seen[i - 1].slide + 1)) << "change " << i << " of " << testing::PrintToString(slides);
  }
  std::vector<double> intervals;
  for (std::size_t i = 2; i < seen.size(); ++i) {  // the first sighting is no change
    intervals.push_back(std::chrono::duration<double>(seen[i].time - seen[i - 1].time).count());
  }
  ASSERT_GE(intervals.size(), 2u);
  std::sort(intervals.begin(), intervals.end());
  const double median = intervals[intervals.size() / 2];
  EXPECT_GE(median, 0.7) << "seconds between changes";
  EXPECT_LE(median, 1.4) << "seconds between changes";
}

}  // namespace
}  // namespace e2e
