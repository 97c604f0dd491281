// Mouse control: speed mode sets the pace from the pointer's position; scrub mode steps the
// show with each move; a click switches modes. The double click, which quits, is in
// loading_test.cc with the other ways out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "tests/window_fixture.h"

namespace tovan {
namespace {

using MouseTest = WindowTest;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// k is the product rounded once to a float, compared exactly. Formed in floats instead it is
// a float off at about a quarter of the pixels, and where that crosses a whole number the
// count is one step off: the last three rows, from below and from above.
TEST_F(MouseTest, InSpeedModeThePaceIsTheProductOfThePosition) {
  struct Case {
    const char* name;
    float x, y;
    float k;
    std::int64_t steps;
  } cases[] = {
      {"top-left corner", 0, 0, 0, 1},
      {"along the top edge", 14.868182f, 0, 0, 1},
      {"along the left edge", 0, 28.561401f, 0, 1},
      {"bottom-right visible pixel", 14.868182f, 28.561401f, 12'739.684f, 12'740},
      {"middle", 7.441401f, 14.921875f, 3'331.1897f, 3'332},
      {"left of the area", -0.5f, 10, -150, 0},
      {"above the area", 2, -0.25f, -15, 0},
      {"left of the area on the top edge", -0.5f, 0, 0, 1},
      {"far outside", 100, 200, 600'000, 600'001},
      {"huge, yet finite as a float", 1e18f, 1e19f, 3e38f, -1},
      {"pixel (950, 89): a whole number", 13.888666f, 3.4584553f, 1'441, 1'442},
      {"pixel (648, 614): just under a whole number", 9.473532f, 23.859457f, 6'780.9995f, 6'781},
      {"pixel (1011, 620): just under a whole number", 14.780464f, 24.092611f, 10'682.999f, 10'683},
  };
  for (const Case& c : cases) {
    window.k = 1'000'000;
    MoveTo(c.x, c.y);
    Pump();
    EXPECT_EQ(window.k, c.k) << c.name;
    if (c.steps < 0) continue;
    const std::int64_t before = fake.steps();
    window.Delay();
    EXPECT_EQ(fake.steps() - before, c.steps) << c.name;
  }
}

TEST_F(MouseTest, AProductThatIsNotAFiniteFloatEndsTheProgramWithAnError) {
  struct Case {
    const char* name;
    float x, y;
  } cases[] = {
      {"past the largest float", 1e19f, 1e19f}, {"negative, past the largest float", -1e19f, 1e19f},
      {"an infinite coordinate", kInfinity, 1}, {"infinity times zero", kInfinity, 0},
      {"not a number", std::nanf(""), 1},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    TovanKidney kidney(platform);
    platform.Queue(MoveEvent(c.x, c.y));
    try {
      kidney.PumpEvents();
      ADD_FAILURE() << c.name << ": the program went on";
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.status, 1) << c.name;
    }
  }
}

TEST_F(MouseTest, InScrubModeEachMoveStepsDownOrSidewaysForwardAndUpBack) {
  Click();
  struct Move {
    float x, y;
    int n;  // the code it writes
  } moves[] = {
      {5, 0, 2},   // the first move ever compares with yyy = 0: not up, so forward
      {5, 10, 2},  // down
      {9, 10, 2},  // sideways
      {9, 4, -2},  // up
      {1, 3.9f, -2}, {1, 20, 2},
  };
  for (const Move& move : moves) {
    MoveTo(move.x, move.y);
    Pump();
    EXPECT_EQ(window.n, move.n) << "move to " << move.x << ", " << move.y;
    EXPECT_EQ(window.k, 10'000);
    EXPECT_EQ(window.yyy, move.y);
  }
}

TEST_F(MouseTest, SeveralMovesWithinOnePumpStepTheShowOnce) {
  StartShow();
  Click();
  Pump();
  RunCycles(1);  // slot 1: entering scrub mode changed nothing
  MoveTo(1, 1);
  MoveTo(1, 2);
  MoveTo(1, 3);
  Pump();
  RunCycles(1);  // the start-up run halts one slide on
  MoveTo(1, 4);
  MoveTo(1, 5);
  Pump();
  RunCycles(1);
  MoveTo(1, 2);
  Pump();
  RunCycles(1);
  EXPECT_EQ(fake.shown_holders(), (std::vector<int>{1, 2, 3, 4, 3}));
}

TEST_F(MouseTest, YyyIsWrittenOnlyInScrubModeAndSurvivesModeSwitches) {
  Click();
  MoveTo(1, 12);
  Click();        // speed mode
  MoveTo(1, 20);  // sets the pace only
  Click();        // scrub mode again
  Pump();
  EXPECT_EQ(window.yyy, 12.0f);
  MoveTo(1, 11);  // compared with 12, from the last stay in scrub mode: up
  Pump();
  EXPECT_EQ(window.n, -2);
}

TEST_F(MouseTest, AClickSavesTheRunStateAndTheNextPutsItBackButNotThePace) {
  struct Case {
    const char* name;
    bool move_in_scrub_mode;
    float k_after;
  } cases[] = {
      {"no move in scrub mode: k unchanged", false, 250},
      {"a move in scrub mode: k stays 10,000", true, 10'000},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    TovanKidney kidney(platform);
    kidney.n = 1, kidney.m = 1, kidney.mm = 0, kidney.k = 250;  // running backward
    platform.Queue(ClickEvent());
    if (c.move_in_scrub_mode) platform.Queue(MoveEvent(3, 3));
    platform.Queue(ClickEvent());
    kidney.PumpEvents();
    EXPECT_EQ(kidney.nm, 0) << c.name;
    EXPECT_EQ(kidney.n, 1) << c.name;
    EXPECT_EQ(kidney.m, 1) << c.name;
    EXPECT_EQ(kidney.mm, 0) << c.name;
    EXPECT_EQ(kidney.k, c.k_after) << c.name;
  }
}

// Cycles run between the clicks, as they do for a viewer: the rules clear m and mm at the first
// step, so only the click that puts them back keeps the run's direction, and its being a run
// after a run command.
struct ResumeCase {
  const char* name;
  char16_t run_key;        // the run that the first click interrupts
  std::vector<int> shown;  // holders on screen, from loading on
};

// Test lists and failure messages name a case by its name, not its bytes.
void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class ResumeTest : public WindowTest, public testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeTest, ASecondClickResumesTheRunFromWhereScrubbingLeftTheShow) {
  StartShow();
  Press(GetParam().run_key);
  Pump();
  RunCycles(1);  // two slides on or back
  Click();
  MoveTo(1, 1);
  Pump();
  RunCycles(1);  // the first step code halts the run on the slide on screen
  MoveTo(1, 2);
  Pump();
  RunCycles(2);  // one step forward, and stays
  Click();
  Pump();
  RunCycles(2);  // the saved run goes on in its direction, from where scrubbing left the show
  Press(u'*');
  Pump();
  RunCycles(2);  // still a run after a run command: "*" halts it on the slide on screen
  EXPECT_EQ(fake.shown_holders(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Runs, ResumeTest,
                         testing::Values(ResumeCase{"Forward", u'+', {1, 3, 3, 4, 4, 5, 6, 6, 6}},
                                         ResumeCase{"Backward", u'-', {1, 23, 23, 24, 24, 23, 22, 22, 22}}),
                         [](const testing::TestParamInfo<ResumeCase>& info) { return info.param.name; });

TEST_F(MouseTest, ClicksDuringLoadingRestoreWhatStoodBeforeThem) {
  struct Case {
    const char* name;
    bool plus_before_first_click;
    std::vector<int> shown_after_second_click;
  } cases[] = {
      {"no key: the show stops", false, {6, 6, 6}},
      {"+ first: the show runs forward", true, {8, 9, 10}},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    TovanKidney kidney(platform);
    if (c.plus_before_first_click) platform.At(3, KeyEvent(u'+'));
    platform.At(7, ClickEvent());
    kidney.LoadSlideTable();
    kidney.StartUp();
    kidney.k = 0;
    for (int i = 0; i < 5; ++i) kidney.RunCycle();  // the start-up run goes on: slots 1 .. 5
    platform.Queue(ClickEvent());
    kidney.PumpEvents();
    for (int i = 0; i < 3; ++i) kidney.RunCycle();
    const std::vector<int>& shown = platform.shown_holders();
    EXPECT_EQ(std::vector<int>(shown.end() - 3, shown.end()), c.shown_after_second_click) << c.name;
  }
}

// Long random sessions of everything a viewer can do short of quitting: the show never breaks
// its invariants and never ends.
TEST_F(MouseTest, RandomInputNeverBreaksTheShow) {
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> any_code(0, 0xFFFF);
  std::uniform_real_distribution<float> coordinate(-40, 60);
  const std::u16string keys = u"-+,/* .";
  StartShow();
  for (int cycle = 0; cycle < 20'000; ++cycle) {
    window.ApplySteppingRules();
    ASSERT_GE(window.l, 0);
    ASSERT_LE(window.l, 23);
    ASSERT_TRUE(window.n == 0 || window.n == 1) << "n " << window.n;
    ASSERT_LE(window.m + window.mm, 1);
    ASSERT_TRUE(window.nm == 0 || window.nm == 1);
    for (int events = percent(random) % 6; events > 0; --events) {
      const int kind = percent(random);
      if (kind < 35) {
        Press(keys[percent(random) % keys.size()]);
      } else if (kind < 45) {
        const char16_t code = static_cast<char16_t>(any_code(random));
        if (code != 27) Press(code);
      } else if (kind < 90) {
        MoveTo(coordinate(random), coordinate(random));
      } else {
        Click();
      }
    }
    ASSERT_NO_THROW(Pump());
  }
}

}  // namespace
}  // namespace tovan
