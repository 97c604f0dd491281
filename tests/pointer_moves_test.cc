// Pointer places on the screen as the window system reports them, and which of them are moves.
#include "platform/events/pointer_moves.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tovan {
namespace {

// One thing the window system tells: where the pointer rests (the window appeared, moved or was
// restored, or the pointer left it), or a report of the pointer over the window.
struct Told {
  enum Kind { kRests, kRestsUnknown, kReport } kind;
  int x = 0;
  int y = 0;
  bool moved = false;  // for a report: heard as a move
};
Told Rests(int x, int y) { return {Told::kRests, x, y}; }
Told Report(int x, int y, bool moved) { return {Told::kReport, x, y, moved}; }
const Told kRestsUnknown{Told::kRestsUnknown};

TEST(PointerMovesTest, AReportIsAMoveWhenItsScreenPlaceIsNotTheLastKnown) {
  struct Case {
    const char* name;
    std::vector<Told> told;
  } cases[] = {
      {"the window opened under a resting pointer", {Rests(508, 348), Report(508, 348, false)}},
      {"a jump into the window from where the pointer rested", {Rests(1279, 1023), Report(520, 400, true)}},
      {"a jump in where no resting place is known", {kRestsUnknown, Report(520, 400, true)}},
      {"the first report ever, nothing told before", {Report(520, 400, true)}},
      {"the same place again (a window manager repeating it)",
       {Rests(1279, 1023), Report(520, 400, true), Report(520, 400, false), Report(520, 400, false)}},
      {"a move of one pixel either way",
       {Rests(508, 348), Report(509, 348, true), Report(509, 347, true), Report(509, 347, false)}},
      {"the window moved under the still pointer",
       {Rests(1279, 1023), Report(520, 400, true), Rests(520, 400), Report(520, 400, false)}},
      {"the window restored under a pointer that moved meanwhile",
       {Rests(1279, 1023), Report(520, 400, true), Rests(700, 20), Report(700, 20, false)}},
      {"the pointer left and came back elsewhere",
       {Rests(1279, 1023), Report(520, 400, true), Rests(1100, 400), Report(530, 410, true)}},
      {"the pointer left and came back where it had been",
       {Rests(1279, 1023), Report(520, 400, true), Rests(1100, 400), Report(520, 400, true)}},
      {"places off the screen's edge, left and above",
       {Rests(0, 0), Report(-3, 5, true), Report(-3, -1, true), Report(-3, -1, false)}},
  };
  for (const Case& c : cases) {
    PointerMoves moves;
    for (std::size_t i = 0; i < c.told.size(); ++i) {
      const Told& t = c.told[i];
      switch (t.kind) {
        case Told::kRests:
          moves.RestsAt(ScreenPlace{t.x, t.y});
          break;
        case Told::kRestsUnknown:
          moves.RestsAt(std::nullopt);
          break;
        case Told::kReport:
          EXPECT_EQ(moves.Moved(ScreenPlace{t.x, t.y}), t.moved) << c.name << ", step " << i;
          break;
      }
    }
  }
}

}  // namespace
}  // namespace tovan
