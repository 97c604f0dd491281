// The stepping rules: how each command moves the slide position and changes the run state.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "tests/window_fixture.h"

namespace tovan {
namespace {

struct RunState {
  int n, m, mm;
  bool operator==(const RunState&) const = default;
};
constexpr RunState kStartUp{1, 0, 0};
constexpr RunState kForward{1, 0, 1};
constexpr RunState kBackward{1, 1, 0};
constexpr RunState kStopped{0, 0, 0};
constexpr int kNone = 1000;  // no command pending: n keeps its run state

std::ostream& operator<<(std::ostream& out, const RunState& s) {
  return out << "{n " << s.n << ", m " << s.m << ", mm " << s.mm << "}";
}

using SteppingRulesTest = WindowTest;

TEST_F(SteppingRulesTest, EveryTransitionMovesTheShowAsItsCommandSays) {
  struct Case {
    const char* name;
    RunState from;
    int command;
    RunState to;
    int move;
  } cases[] = {
      // name                                  from       command  to         move
      {"start-up run goes on", kStartUp, kNone, kStartUp, +1},
      {"start-up run, run forward", kStartUp, 3, kForward, +2},
      {"start-up run, run backward", kStartUp, -1, kBackward, -2},
      {"start-up run, step forward", kStartUp, 2, kStopped, +1},
      {"start-up run, step back", kStartUp, -2, kStopped, -1},
      {"forward goes on", kForward, kNone, kForward, +1},
      {"forward, run forward again", kForward, 3, kForward, +2},
      {"forward, run backward", kForward, -1, kBackward, -2},
      {"forward, step forward halts", kForward, 2, kStopped, 0},
      {"forward, step back halts", kForward, -2, kStopped, 0},
      {"backward goes on", kBackward, kNone, kBackward, -1},
      {"backward, run forward", kBackward, 3, kForward, +2},
      {"backward, run backward again", kBackward, -1, kBackward, -2},
      {"backward, step forward halts", kBackward, 2, kStopped, 0},
      {"backward, step back halts", kBackward, -2, kStopped, 0},
      {"stopped stays", kStopped, kNone, kStopped, 0},
      {"stopped, run forward", kStopped, 3, kForward, +2},
      {"stopped, run backward", kStopped, -1, kBackward, -2},
      {"stopped, step forward", kStopped, 2, kStopped, +1},
      {"stopped, step back", kStopped, -2, kStopped, -1},
  };
  for (const Case& c : cases) {
    for (int l : {0, 1, 12, 22, 23}) {  // both ends, to see every wrap
      window.l = l;
      window.n = c.command == kNone ? c.from.n : c.command;
      window.m = c.from.m;
      window.mm = c.from.mm;
      window.ApplySteppingRules();
      EXPECT_EQ((RunState{window.n, window.m, window.mm}), c.to) << c.name << " at slot " << l;
      EXPECT_EQ(window.l, (l + c.move + 24) % 24) << c.name << " at slot " << l;
    }
  }
}

TEST_F(SteppingRulesTest, KeysMoveTheShowOnScreenAcrossTheWrap) {
  struct Case {
    const char* name;
    RunState state;
    int slot;
    char16_t key;
    int next_slot;  // on screen in the cycle that applies the key
  } cases[] = {
      {"+ at slot 22", kStartUp, 22, u'+', 0},
      {"- at slot 1", kStartUp, 1, u'-', 23},
      {"* while stopped at slot 23", kStopped, 23, u'*', 0},
      {"/ while stopped at slot 0", kStopped, 0, u'/', 23},
      {"* in the start-up run", kStartUp, 5, u'*', 6},
      {"/ in the start-up run", kStartUp, 5, u'/', 4},
      {"* after +: halts on the slide on screen", kForward, 9, u'*', 9},
      {"/ after -: halts on the slide on screen", kBackward, 9, u'/', 9},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    TovanKidney kidney(platform);
    kidney.LoadSlideTable();
    kidney.l = c.slot;
    kidney.n = c.state.n, kidney.m = c.state.m, kidney.mm = c.state.mm;
    kidney.k = 0;
    platform.Queue(KeyEvent(c.key));
    kidney.PumpEvents();
    kidney.RunCycle();
    EXPECT_EQ(platform.shown_holders().back() - 1, c.next_slot) << c.name;
  }
}

TEST_F(SteppingRulesTest, MinusThenPlusWithinOnePumpRunsForwardOnly) {
  StartShow();
  window.l = 10;
  Type(u"-+");
  Pump();
  RunCycles(2);
  EXPECT_EQ(Shown(), 13);  // +2 in the cycle that applies "+", then +1
  EXPECT_EQ((RunState{window.n, window.m, window.mm}), kForward);
}

// Every combination of l, n, m and mm that can stand before the rules run: any state the rules
// leave, with any command code written over n, or with any n, m, mm saved by a click put back
// (a pending code saved before it was applied included).
TEST_F(SteppingRulesTest, InvariantsHoldAfterTheRulesForEveryReachableState) {
  using Triple = std::tuple<int, int, int>;                // n, m, mm
  std::set<Triple> before_rules = {{0, 0, 0}, {1, 0, 0}};  // created, and the start-up run
  std::set<Triple> saved;                                  // what a click may have saved and may put back
  for (bool grew = true; grew;) {
    grew = false;
    std::set<Triple> next = before_rules;
    for (const auto& [n, m, mm] : before_rules) {
      saved.insert({n, m, mm});
      for (int l = 0; l < 24; ++l) {
        window.l = l, window.n = n, window.m = m, window.mm = mm;
        window.ApplySteppingRules();
        const RunState after{window.n, window.m, window.mm};
        ASSERT_TRUE(after.n == 0 || after.n == 1) << after;
        ASSERT_LE(after.m + after.mm, 1) << after;
        ASSERT_GE(window.m, 0);
        ASSERT_GE(window.mm, 0);
        ASSERT_GE(window.l, 0);
        ASSERT_LE(window.l, 23);
        next.insert({after.n, after.m, after.mm});
        for (int code : {3, -1, 2, -2}) next.insert({code, after.m, after.mm});
      }
    }
    for (const Triple& t : saved) next.insert(t);
    grew = next.size() != before_rules.size();
    before_rules = next;
  }
  EXPECT_FALSE(before_rules.count({1, 1, 1}));  // m and mm are never both set
}

}  // namespace
}  // namespace tovan
