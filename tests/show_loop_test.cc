// The show loop: start-up, the cycle, and the pacing count with its single pump.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/window_fixture.h"

namespace tovan {
namespace {

using ShowLoopTest = WindowTest;

TEST_F(ShowLoopTest, DelayCountsFloorOfKPlusOneStepsOfAMicrosecondThenPumpsOnce) {
  struct Case {
    float k;
    std::int64_t steps;
  } cases[] = {
      {1'000'000.0f, 1'000'001},  // the start-up pace: one slide a second
      {10'000.0f, 10'001},        // scrub mode
      {12'739.7f, 12'740},        // speed mode, bottom-right pixel
      {0.5f, 1},
      {0.0f, 1},
      {-0.0f, 1},  // a product of a negative and a zero coordinate
      {-1.0f, 0},
      {-0.25f, 0},
      {16'777'218.0f, 16'777'219},  // past 2^24, where float steps are 2 apart
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    TovanKidney kidney(platform);
    kidney.k = c.k;
    const std::int64_t start = platform.now();
    kidney.Delay();
    EXPECT_EQ(platform.steps(), c.steps) << "k = " << c.k;
    EXPECT_EQ(platform.now() - start, c.steps) << "k = " << c.k << ": microseconds";
    EXPECT_EQ(platform.pumps(), 1) << "k = " << c.k;
  }
}

TEST_F(ShowLoopTest, ALongCountGathersInputEachMillisecondButRunsNoHandler) {
  window.k = 1'000'000;
  window.n = 1;
  fake.DuringCount(100, KeyEvent(u'+'));
  fake.DuringCount(300'000, MoveEvent(2, 3));
  fake.DuringCount(700'000, KeyEvent(u'/'));
  bool changed_during_count = false;
  fake.on_step = [&] { changed_during_count |= window.n != 1 || window.k != 1'000'000; };

  window.Delay();

  EXPECT_FALSE(changed_during_count);
  EXPECT_EQ(window.n, -2);  // all three handled by the pump, in order: the last key wins
  EXPECT_EQ(window.k, 180.0f);
  std::vector<std::int64_t> gathers = fake.gather_steps();
  gathers.insert(gathers.begin(), 0);
  gathers.push_back(1'000'001);
  std::int64_t longest_gap = 0;
  for (std::size_t i = 1; i < gathers.size(); ++i) {
    longest_gap = std::max(longest_gap, gathers[i] - gathers[i - 1]);
  }
  EXPECT_LE(longest_gap, 1'000);
}

// A quit gathered during a count ends the count at that gather: the pump then handles the
// events before the quit in order, and the quit ends the program before anything after it.
TEST_F(ShowLoopTest, AQuitGatheredDuringACountEndsItAtOnceAfterTheEventsBeforeIt) {
  struct Case {
    const char* name;
    Event quit;
    bool clicks_first;  // a double click's first click comes before it, as a click
  } cases[] = {
      {"Escape", KeyEvent(27), false},
      {"double click", DblClickEvent(), true},
      {"close", CloseEvent(), false},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    TovanKidney kidney(platform);
    kidney.k = 1'000'000;
    kidney.n = 1;
    platform.DuringCount(100, KeyEvent(u'+'));
    platform.DuringCount(302'000, MoveEvent(2, 3));
    if (c.clicks_first) platform.DuringCount(302'500, ClickEvent());
    platform.DuringCount(303'200, c.quit);
    platform.DuringCount(303'200, KeyEvent(u'-'));  // gathered with the quit, after it
    platform.DuringCount(600'000, KeyEvent(u'/'));  // would reach the window system later

    try {
      kidney.Delay();
      ADD_FAILURE() << c.name << ": the program went on";
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.status, 0) << c.name;
    }
    // The gather at 304,000 steps saw the quit; the count stopped there.
    EXPECT_EQ(platform.steps(), 304'000) << c.name;
    EXPECT_EQ(platform.pumps(), 1) << c.name;
    EXPECT_EQ(kidney.n, 3) << c.name << ": '+' handled, '-' not";
    EXPECT_EQ(kidney.k, 180.0f) << c.name << ": the move before the quit handled";
    EXPECT_EQ(kidney.nm, c.clicks_first ? 1 : 0) << c.name;
    EXPECT_TRUE(platform.cleared() || c.quit.type == Event::Type::kClose) << c.name;
  }
}

// Only a quit ends a count early: a count full of other input runs to its end.
TEST_F(ShowLoopTest, EveryOtherEventWaitsForTheEndOfTheCount) {
  window.k = 1'000'000;
  for (const Event& event : {KeyEvent(u'+'), KeyEvent(u'a'), MoveEvent(1, 1), ClickEvent(), KeyEvent(26)}) {
    fake.DuringCount(1000, event);
  }
  window.Delay();
  EXPECT_EQ(fake.steps(), 1'000'001);
  EXPECT_EQ(fake.pumps(), 1);
}

TEST_F(ShowLoopTest, StartUpOverwritesNAndKWrittenDuringLoadingAndKeepsTheRest) {
  fake.At(3, KeyEvent(u'+'));
  fake.At(4, ClickEvent());
  fake.At(5, MoveEvent(5, 6));  // in scrub mode now: n = 2, k = 10,000, yyy = 6
  window.LoadSlideTable();
  ASSERT_EQ(window.n, 2);
  ASSERT_EQ(window.k, 10'000);

  window.StartUp();

  EXPECT_EQ(window.n, 1);
  EXPECT_EQ(window.k, 1'000'000);
  EXPECT_EQ(window.hl, 0);
  EXPECT_EQ(window.nm, 1);
  EXPECT_EQ(window.n1, 3);
  EXPECT_EQ(window.yyy, 6.0f);
  EXPECT_EQ(window.m + window.mm, 0);
}

TEST_F(ShowLoopTest, TheFirstCycleShowsSlotOneAndTheShowWrapsFromTheLastSlotToTheFirst) {
  StartShow();
  RunCycles(25);
  // Holder 1 from loading, 2 in the first cycle, on to the last and round to the first.
  EXPECT_EQ(fake.shown_holders(), (std::vector<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                    14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 1,  2}));
}

TEST_F(ShowLoopTest, AKeyHandledInAPumpMovesTheShowBeforeTheNextCyclesSlideIsShown) {
  StartShow();
  RunCycles(1);  // slot 1
  Press(u'+');   // handled by the pump at the end of the next cycle, which shows slot 2
  RunCycles(2);
  EXPECT_EQ(fake.shown_holders(), (std::vector<int>{1, 2, 3, 5}));
}

TEST_F(ShowLoopTest, StoppedTheLoopGoesOnShowingTheSameSlideAndAnswering) {
  StartShow();
  RunCycles(2);
  Press(u'*');
  RunCycles(1);  // slot 3, and "*" is handled: one more, then halt
  const int pumps = fake.pumps();
  RunCycles(5);
  EXPECT_EQ(fake.shown_holders(), (std::vector<int>{1, 2, 3, 4, 5, 5, 5, 5, 5}));
  EXPECT_EQ(fake.pumps(), pumps + 5);
  Press(u'.');
  RunCycles(2);
  EXPECT_EQ(Shown(), 5);  // "." handled in the first of these, applied in the second
  RunCycles(1);
  EXPECT_EQ(Shown(), 5);
}

// hl is never written by the program itself after start-up; a bad page stands for any bad index.
TEST_F(ShowLoopTest, ASlotOutsideTheTableEndsTheProgramWithAnError) {
  struct Case {
    int l, hl;  // stopped there, so the rules leave l as it is
    int index;
  } cases[] = {
      {0, 1, 24},    // one past the last slot
      {23, -1, -1},  // one before the first
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    TovanKidney kidney(platform);
    kidney.LoadSlideTable();
    kidney.n = 0;
    kidney.l = c.l;
    kidney.hl = c.hl;
    try {
      kidney.RunCycle();
      ADD_FAILURE() << "index " << c.index << ": the show went on";
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.status, 1) << "index " << c.index;
      EXPECT_NE(ended.message.find("out of range"), std::string::npos) << ended.message;
    }
    EXPECT_EQ(platform.shown_holders(), std::vector<int>{1}) << "index " << c.index << ": nothing shown for it";
  }
}

}  // namespace
}  // namespace tovan
