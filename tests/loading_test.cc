// Loading and the window's ways to end: what a viewer sees from the first activation on.
#include <gtest/gtest.h>

#include <vector>

#include "tests/window_fixture.h"

namespace tovan {
namespace {

using LoadingTest = WindowTest;

TEST_F(LoadingTest, ShowsSlideOneThenFillsTheTableWithAPumpAfterEachFurtherSlot) {
  struct AtPump {
    int filled_slots;
    std::vector<int> shown;
  };
  std::vector<AtPump> seen;
  fake.on_pump = [&] {
    int filled = 0;
    while (filled < kSlideCount && window.pics[filled] != nullptr) ++filled;
    seen.push_back({filled, fake.shown_holders()});
  };

  window.LoadSlideTable();

  ASSERT_EQ(seen.size(), 23u);  // one pump after each of slots 1 .. 23, none before
  for (int pump = 1; pump <= 23; ++pump) {
    EXPECT_EQ(seen[pump - 1].filled_slots, pump + 1) << "pump " << pump;
    EXPECT_EQ(seen[pump - 1].shown, std::vector<int>{1}) << "pump " << pump;
  }
  for (int slot = 0; slot < kSlideCount; ++slot) {
    EXPECT_EQ(window.pics[slot], &fake.picture(slot + 1)) << "slot " << slot;
  }
  EXPECT_EQ(fake.shown_holders(), std::vector<int>{1});
}

TEST_F(LoadingTest, ActivationShowsSlideOneAndTheFirstCycleSlideTwoAfterOneSecondsCount) {
  fake.StopAt(24);  // the pump at the end of the first cycle
  EXPECT_THROW(window.Form_Activate(), StopRun);
  EXPECT_EQ(fake.shown_holders(), (std::vector<int>{1, 2}));
  EXPECT_EQ(fake.steps(), 1'000'001);
  EXPECT_EQ(window.l, 1);
}

TEST_F(LoadingTest, FailingPlatformOperationsEndTheProgramWithAnError) {
  struct Case {
    const char* name;
    void (*arrange)(FakePlatform&);
  } cases[] = {
      {"take picture of Image1", [](FakePlatform& f) { f.FailTakePicture(1); }},
      {"take picture of Image24", [](FakePlatform& f) { f.FailTakePicture(24); }},
      {"show picture of slide 1", [](FakePlatform& f) { f.FailShowPicture(1); }},
      {"show picture in the first cycle", [](FakePlatform& f) { f.FailShowPicture(2); }},
      {"clear window on Escape", [](FakePlatform& f) { f.FailClearWindow(), f.At(30, KeyEvent(27)); }},
      {"clear window on a double click", [](FakePlatform& f) { f.FailClearWindow(), f.At(30, DblClickEvent()); }},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    TovanKidney kidney(platform);
    c.arrange(platform);
    platform.At(24, MoveEvent(0, 0));  // from the second cycle on, k = 0: a fast show
    platform.StopAt(40);
    try {
      kidney.Form_Activate();
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.status, 1) << c.name;
      EXPECT_FALSE(ended.message.empty()) << c.name;
    } catch (const StopRun&) {
      ADD_FAILURE() << c.name << ": the show went on";
    }
  }
}

// Every way out, said once: the program ends at once, in the pump that handles it, even while
// the slides are loading; nothing after it runs, not even the rest of that pump.
TEST_F(LoadingTest, EscapeADoubleClickOrAFrameCloseEndTheProgramAtOnceEvenWhileLoading) {
  struct Case {
    const char* name;
    std::vector<Event> events;  // handed out by the fifth pump of loading
    bool clears;                // clear window runs before end program
    int nm;                     // the mouse mode at the end
  } cases[] = {
      {"Escape", {KeyEvent(27)}, true, 0},
      {"a double click, whose first click switches the mode", {ClickEvent(), DblClickEvent()}, true, 1},
      {"closing from the frame: no handler of the window's", {CloseEvent()}, false, 0},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    TovanKidney kidney(platform);
    for (const Event& event : c.events) platform.At(5, event);
    platform.At(5, KeyEvent(u'+'));  // in the same pump, after the way out: never handled
    try {
      kidney.LoadSlideTable();
      ADD_FAILURE() << c.name << ": loading went on";
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.status, 0) << c.name;
    }
    EXPECT_EQ(platform.pumps(), 5) << c.name;
    EXPECT_EQ(kidney.pics[6], nullptr) << c.name;
    EXPECT_EQ(kidney.n, 0) << c.name;
    EXPECT_EQ(platform.cleared(), c.clears) << c.name;
    EXPECT_EQ(kidney.nm, c.nm) << c.name;
  }
}

}  // namespace
}  // namespace tovan
