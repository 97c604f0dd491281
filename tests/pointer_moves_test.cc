// Pointer places as the window system reports them, and which of them are moves.
#include "platform/pointer_moves.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovan {
namespace {

struct Place {
  int x, y;
  bool moved;
};

TEST(PointerMovesTest, OnlyAChangeOfPlaceAfterTheFirstIsAMove) {
  struct Case {
    const char* name;
    std::vector<Place> places;
  } cases[] = {
      {"a window opened under a resting pointer", {{508, 348, false}}},
      {"the same place again", {{508, 348, false}, {508, 348, false}, {508, 348, false}}},
      {"then a move of one pixel, either way",
       {{508, 348, false}, {509, 348, true}, {509, 347, true}, {509, 347, false}}},
      {"back to an earlier place is a move", {{10, 10, false}, {20, 20, true}, {10, 10, true}}},
      {"outside the area, left and above", {{0, 0, false}, {-3, 5, true}, {-3, -1, true}, {-3, -1, false}}},
  };
  for (const Case& c : cases) {
    PointerMoves moves;
    for (std::size_t i = 0; i < c.places.size(); ++i) {
      const Place& p = c.places[i];
      EXPECT_EQ(moves.Moved(p.x, p.y), p.moved) << c.name << ", place " << i;
    }
  }
}

}  // namespace
}  // namespace tovan
