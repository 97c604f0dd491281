// The show in the page as on the desktop: the start-up run, every command key (the keypad's
// too), and Escape, which ends the show and leaves the page idle.
#include <algorithm>

#include "page_test.h"

namespace web {
namespace {

using ShowTest = PageTest;

TEST_F(ShowTest, PlaysForwardOneSlideAtATimeAboutASecondApart) {
  const std::vector<Sighting> seen = WatchTimed(milliseconds(6000));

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

struct KeyCase {
  const char* name;
  ShowState before;       // how the show runs when the keys are typed, right after a change
  std::vector<Key> keys;  // typed together, within one cycle
  int move;               // slides the show moves in the cycle that applies them
  ShowState after;        // kStopped, kForward or kBackward
};

// One row per transition, as in the end-to-end key table; then the keypad's keys, which the
// browser's SDL gives no text for, each in a row of its own.
// name                            before                keys               move  after
const KeyCase kKeyCases[] = {
    {"StarStepsOnceThenStops",        ShowState::kStartUp,  {kStar},           +1, ShowState::kStopped},
    {"SlashStepsBackThenStops",       ShowState::kStartUp,  {kSlash},          -1, ShowState::kStopped},
    {"PlusRunsForward",               ShowState::kStartUp,  {kPlus},           +2, ShowState::kForward},
    {"MinusRunsBackward",             ShowState::kStartUp,  {kMinus},          -2, ShowState::kBackward},
    {"DotWhenStoppedStepsForward",    ShowState::kStopped,  {kDot},            +1, ShowState::kStopped},
    {"SlashWhenStoppedStepsBack",     ShowState::kStopped,  {kSlash},          -1, ShowState::kStopped},
    {"CommaWhenStoppedRunsForward",   ShowState::kStopped,  {kComma},          +2, ShowState::kForward},
    {"SpaceHaltsAForwardRun",         ShowState::kForward,  {kSpace},           0, ShowState::kStopped},
    {"SlashHaltsAForwardRun",         ShowState::kForward,  {kSlash},           0, ShowState::kStopped},
    {"StarHaltsABackwardRun",         ShowState::kBackward, {kStar},            0, ShowState::kStopped},
    {"PlusTurnsABackwardRun",         ShowState::kBackward, {kPlus},           +2, ShowState::kForward},
    {"LastOfTwoKeysWins",             ShowState::kStartUp,  {kMinus, kPlus},   +2, ShowState::kForward},
    // Letters, digits and other characters are no commands: the start-up run goes on.
    {"OtherCharactersChangeNothing",  ShowState::kStartUp,  {kLetterA, kDigit7, kEquals}, +1, ShowState::kForward},
    {"KeypadStarStepsOnceThenStops",  ShowState::kStartUp,  {kKeypadStar},     +1, ShowState::kStopped},
    {"KeypadSlashStepsBackThenStops", ShowState::kStartUp,  {kKeypadSlash},    -1, ShowState::kStopped},
    {"KeypadMinusRunsBackward",       ShowState::kStartUp,  {kKeypadMinus},    -2, ShowState::kBackward},
    {"KeypadPlusTurnsABackwardRun",   ShowState::kBackward, {kKeypadPlus},     +2, ShowState::kForward},
    {"KeypadDotWhenStoppedStepsForward", ShowState::kStopped, {kKeypadDot},    +1, ShowState::kStopped},
    // With Num Lock off the keypad's "." is Delete, which types nothing: no command.
    {"KeypadDeleteChangesNothing",    ShowState::kStopped,  {kKeypadDelete},    0, ShowState::kStopped},
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyTest : public PageTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTest, MovesTheShowAsTheRulesSay) {
  const KeyCase& c = GetParam();
  const int typed_on = Enter(c.before);
  TypeKeys(c.keys);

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

TEST_F(ShowTest, EscapeEndsTheShowAndThePageGoesIdle) {
  WaitForChange();
  PressKey(kEscape);
  ASSERT_TRUE(WaitForEnd());
  ExpectEndedAndIdle();
}

}  // namespace
}  // namespace web
