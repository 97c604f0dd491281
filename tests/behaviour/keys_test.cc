// Each command key as the viewer sees it work: typed during one cycle, it moves the show at
// the start of the next, and decides how the show goes on from there. The keypad's keys are
// the main keyboard's commands too.
#include "behaviour_test.h"

namespace e2e {
namespace {

// A key to press: a character of the main keyboard, or one of driver.h's keys.
struct Stroke {
  Stroke(char c) : character(c) {}  // NOLINT: the table reads best with bare characters
  Stroke(Key k) : key(k) {}         // NOLINT
  char character = 0;
  Key key = Key::kEscape;
};

struct KeyCase {
  const char* name;
  ShowState before;          // how the show runs when the keys are typed, right after a change
  std::vector<Stroke> keys;  // typed together, within one cycle
  int move;                  // slides the show moves in the cycle that applies them
  ShowState after;           // kStopped, kForward or kBackward
};

// One row per transition. The keys that share a code (",", " " and "." beside "+" and "*")
// each take one of their code's rows, so every key is typed once; then the keypad's.
// name                               before                keys                       move  after
const KeyCase kKeyCases[] = {
    {"StarStepsOnceThenStops", ShowState::kStartUp, {'*'}, +1, ShowState::kStopped},
    {"SlashStepsBackThenStops", ShowState::kStartUp, {'/'}, -1, ShowState::kStopped},
    {"PlusRunsForward", ShowState::kStartUp, {'+'}, +2, ShowState::kForward},
    {"MinusRunsBackward", ShowState::kStartUp, {'-'}, -2, ShowState::kBackward},
    {"DotWhenStoppedStepsForward", ShowState::kStopped, {'.'}, +1, ShowState::kStopped},
    {"SlashWhenStoppedStepsBack", ShowState::kStopped, {'/'}, -1, ShowState::kStopped},
    {"CommaWhenStoppedRunsForward", ShowState::kStopped, {','}, +2, ShowState::kForward},
    {"SpaceHaltsAForwardRun", ShowState::kForward, {' '}, 0, ShowState::kStopped},
    {"SlashHaltsAForwardRun", ShowState::kForward, {'/'}, 0, ShowState::kStopped},
    {"StarHaltsABackwardRun", ShowState::kBackward, {'*'}, 0, ShowState::kStopped},
    {"PlusTurnsABackwardRun", ShowState::kBackward, {'+'}, +2, ShowState::kForward},
    {"LastOfTwoKeysWins", ShowState::kStartUp, {'-', '+'}, +2, ShowState::kForward},
    // Letters, digits and other characters are no commands: the start-up run goes on.
    {"OtherCharactersChangeNothing", ShowState::kStartUp, {'a', '7', '='}, +1, ShowState::kForward},
    {"KeypadStarStepsOnceThenStops", ShowState::kStartUp, {Key::kKeypadStar}, +1, ShowState::kStopped},
    {"KeypadSlashStepsBackThenStops", ShowState::kStartUp, {Key::kKeypadSlash}, -1, ShowState::kStopped},
    {"KeypadMinusRunsBackward", ShowState::kStartUp, {Key::kKeypadMinus}, -2, ShowState::kBackward},
    {"KeypadPlusTurnsABackwardRun", ShowState::kBackward, {Key::kKeypadPlus}, +2, ShowState::kForward},
    {"KeypadDotWhenStoppedStepsForward", ShowState::kStopped, {Key::kKeypadDot}, +1, ShowState::kStopped},
    // With Num Lock off the keypad's "." is Delete, which types nothing: no command.
    {"KeypadDeleteChangesNothing", ShowState::kStopped, {Key::kKeypadDelete}, 0, ShowState::kStopped},
};

// Test lists and failure messages name a case by its name, not its bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyTest : public BehaviourTest, public testing::WithParamInterface<KeyCase> {
 protected:
  KeyTest() { AtOneScale(); }
};

TEST_P(KeyTest, MovesTheShowAsTheRulesSay) {
  const KeyCase& c = GetParam();
  const int typed_on = Enter(c.before);
  for (const Stroke& stroke : c.keys) {
    if (stroke.character != 0)
      Press(stroke.character);
    else
      Press(stroke.key);
  }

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

class StepsTest : public BehaviourTest {
 protected:
  StepsTest() { AtOneScale(); }
};

TEST_F(StepsTest, WrapBetweenTheLastAndTheFirstSlide) {
  // Stop in the first cycles, then step back to slot 0 and over the edge, and forward again.
  int shown = Enter(ShowState::kStopped);
  while (shown != 0) {
    Press('/');
    shown = Slot(shown - 1);
    WaitUntilShown(shown);
    if (HasFailure()) return;
  }
  Press('/');
  EXPECT_EQ(WaitUntilShown(23), (std::vector<int>{0, 23}));
  Press('*');
  EXPECT_EQ(WaitUntilShown(0), (std::vector<int>{23, 0}));
}

}  // namespace
}  // namespace e2e
