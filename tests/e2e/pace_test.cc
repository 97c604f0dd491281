// The start-up run as a viewer sees it: forward, one slide at a time, about one a second.
#include "player_test.h"

namespace e2e {
namespace {

using PaceTest = PlayerTest;

TEST_F(PaceTest, PlaysForwardOneSlideAtATimeAboutOneASecond) {
  const std::vector<int> seen = Watch(milliseconds(6000));

  const int changes = static_cast<int>(seen.size()) - 1;
  EXPECT_GE(changes, 3) << testing::PrintToString(seen);
  EXPECT_LE(changes, 8) << testing::PrintToString(seen);
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i], Slot(seen[i - 1] + 1)) << "change " << i << " of " << testing::PrintToString(seen);
  }
}

}  // namespace
}  // namespace e2e
