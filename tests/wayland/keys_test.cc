// Each command key as the viewer sees it work on Wayland: typed during one cycle, it moves the
// show at the start of the next, and decides how the show goes on from there.
#include "wayland_player_test.h"

namespace e2e {
namespace {

struct KeyCase {
  const char* name;
  ShowState before;  // how the show runs when the keys are typed, right after a change
  const char* keys;  // typed together, within one cycle
  int move;          // slides the show moves in the cycle that applies them
  ShowState after;   // kStopped, kForward or kBackward
};

// One row per transition, as on X (tests/e2e/keys_test.cc). The keys that share a code (",",
// " " and "." beside "+" and "*") each take one of their code's rows, so every key is typed.
// name                       before           keys  move  after
const KeyCase kKeyCases[] = {
    {"StarStepsOnceThenStops",      ShowState::kStartUp,  "*",  +1, ShowState::kStopped},
    {"SlashStepsBackThenStops",     ShowState::kStartUp,  "/",  -1, ShowState::kStopped},
    {"PlusRunsForward",             ShowState::kStartUp,  "+",  +2, ShowState::kForward},
    {"MinusRunsBackward",           ShowState::kStartUp,  "-",  -2, ShowState::kBackward},
    {"DotWhenStoppedStepsForward",  ShowState::kStopped,  ".",  +1, ShowState::kStopped},
    {"SlashWhenStoppedStepsBack",   ShowState::kStopped,  "/",  -1, ShowState::kStopped},
    {"CommaWhenStoppedRunsForward", ShowState::kStopped,  ",",  +2, ShowState::kForward},
    {"SpaceHaltsAForwardRun",       ShowState::kForward,  " ",   0, ShowState::kStopped},
    {"SlashHaltsAForwardRun",       ShowState::kForward,  "/",   0, ShowState::kStopped},
    {"StarHaltsABackwardRun",       ShowState::kBackward, "*",   0, ShowState::kStopped},
    {"PlusTurnsABackwardRun",       ShowState::kBackward, "+",  +2, ShowState::kForward},
    {"LastOfTwoKeysWins",           ShowState::kStartUp,  "-+", +2, ShowState::kForward},
    // Letters, digits and other characters are no commands: the start-up run goes on.
    {"OtherCharactersChangeNothing", ShowState::kStartUp, "a7=", +1, ShowState::kForward},
};

// Test lists and failure messages name a case by its name, not its bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyTest : public WaylandPlayerTest, public testing::WithParamInterface<KeyCase> {
 protected:
  KeyTest() {
    OnlyAtScaleOne("a key reaches the window through the keyboard focus, which the output's scale plays no part in");
  }
};

TEST_P(KeyTest, MovesTheShowAsTheRulesSay) {
  const KeyCase& c = GetParam();
  const int typed_on = Enter(c.before);
  Type(c.keys);

  const int moved_to = Slot(typed_on + c.move);
  if (c.after == ShowState::kStopped) {
    if (c.move != 0) {
      EXPECT_EQ(WaitUntilShown(moved_to), (std::vector<int>{typed_on, moved_to}));
    }
    EXPECT_EQ(Watch(kStoppedPeriod), (std::vector<int>{moved_to})) << "the show should stay stopped";
  } else {
    const int step = c.after == ShowState::kForward ? +1 : -1;
    EXPECT_EQ(WatchChanges(3, milliseconds(5000)),
              (std::vector<int>{typed_on, moved_to, Slot(moved_to + step), Slot(moved_to + 2 * step)}));
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTest, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

using QuitTest = WaylandPlayerTest;

TEST_F(QuitTest, EscapeQuitsWithStatusZero) {
  WaitForChange();
  PressEscape();
  ExitStatus status;
  ASSERT_TRUE(Quits(kQuitTimeout, &status));
  EXPECT_EQ(status.Describe(), "exit status 0");
}

}  // namespace
}  // namespace e2e
