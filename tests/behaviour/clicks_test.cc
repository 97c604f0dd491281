// Single clicks against double clicks: two clicks a hand makes 700 ms apart are two single
// clicks, into scrub mode and out again; 80 ms apart, a double click, which quits. Told apart
// by when the presses were made, not by when the program gets round to reading them: during a
// second-long count every event waits for the pump at its end.
#include "behaviour_test.h"

namespace e2e {
namespace {

struct ClickCase {
  const char* name;
  milliseconds gap;   // from the first press to the second
  bool in_one_count;  // both clicks within one start-up count, else across many short cycles
  bool quits;         // a double click; otherwise two clicks, into scrub mode and out again
};

const ClickCase kClickCases[] = {
    {"TwoClicks700MsApartInOneCount", milliseconds(700), true, false},
    {"DoubleClickInOneCount", milliseconds(80), true, true},
    {"TwoClicks700MsApartAcrossCycles", milliseconds(700), false, false},
    {"DoubleClickAcrossCycleEnds", milliseconds(80), false, true},
};

// Test lists and failure messages name a case by its name, not its bytes.
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class ClickTest : public BehaviourTest, public testing::WithParamInterface<ClickCase> {
 protected:
  ClickTest() { AtOneScale(); }
};

TEST_P(ClickTest, QuitsOnlyOnADoubleClick) {
  const ClickCase& c = GetParam();
  if (c.in_one_count) {
    const int shown = WaitForChange();
    MoveTo(400, 300);  // sets the pace too, but only from the next count on
    TwoClicks(c.gap);
    // A double click ends the program at once, so its slide may be gone already.
    const int now = Shown();
    ASSERT_TRUE(now == shown || (c.quits && now < 0))
        << "precondition: both clicks within the same second-long count; shown: " << now;
  } else {
    MoveTo(1010, 728);  // cycles of about 13 ms: the clicks fall into different ones
    WaitForChange();
    WaitForChange(milliseconds(500));
    TwoClicks(c.gap);
  }

  if (c.quits) {
    ExpectQuits(kQuitTimeout);
    return;
  }
  // Back in speed mode with the start-up run restored: the show runs forward, and moving the
  // pointer changes its pace instead of stepping it (as it would in scrub mode).
  MoveTo(900, 650);
  const Steps steps = StepsOf(WatchTimed(milliseconds(1500)));
  EXPECT_GE(steps.forward, 10);
  EXPECT_LE(steps.backward, steps.forward / 4);
  EXPECT_TRUE(driver().Running());
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickTest, testing::ValuesIn(kClickCases),
                         [](const testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
