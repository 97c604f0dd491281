// Pointer places on the screen as the window system reports them, and which of them are moves.
#include "platform/pointer_moves.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovan {
namespace {

struct Place {
  bool rests;  // told as the place where the pointer rests (the window appeared or moved)
  int x, y;
  bool moved;  // for a reported place: heard as a move
};

TEST(PointerMovesTest, OnlyAChangeOfPlaceOnTheScreenIsAMove) {
  struct Case {
    const char* name;
    std::vector<Place> places;
  } cases[] = {
      {"a window opened under a resting pointer", {{true, 508, 348}, {false, 508, 348, false}}},
      {"the same place again", {{true, 508, 348}, {false, 508, 348, false}, {false, 508, 348, false}}},
      {"then a move of one pixel, either way",
       {{true, 508, 348}, {false, 509, 348, true}, {false, 509, 347, true}, {false, 509, 347, false}}},
      {"the first report, with no resting place known, is a move", {{false, 10, 10, true}}},
      {"into the window from where it rested", {{true, 1023, 767}, {false, 1000, 700, true}}},
      {"the window moved under the pointer", {{true, 5, 5}, {false, 20, 20, true}, {true, 40, 40}, {false, 40, 40, false}}},
      {"back to an earlier place is a move", {{true, 10, 10}, {false, 20, 20, true}, {false, 10, 10, true}}},
      {"off the screen's edge, left and above", {{true, 0, 0}, {false, -3, 5, true}, {false, -3, -1, true}, {false, -3, -1, false}}},
  };
  for (const Case& c : cases) {
    PointerMoves moves;
    for (std::size_t i = 0; i < c.places.size(); ++i) {
      const Place& p = c.places[i];
      if (p.rests) {
        moves.RestsAt(p.x, p.y);
      } else {
        EXPECT_EQ(moves.Moved(p.x, p.y), p.moved) << c.name << ", place " << i;
      }
    }
  }
}

}  // namespace
}  // namespace tovan
