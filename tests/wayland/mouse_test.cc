// The pointer's buttons over the slide area: a click switches to scrub mode, where each move
// steps the show (down or sideways forward, up back); a double click quits.
#include <tuple>

#include "wayland_player_test.h"

namespace e2e {
namespace {

using MouseTest = WaylandPlayerTest;

TEST_F(MouseTest, AClickSwitchesToScrubModeWhereEachMoveStepsTheShow) {
  int shown = EnterScrubMode();  // a click, and a move that halts the running show
  // From (500, 310), where that move left the pointer: down, then up.
  for (const auto& [x, y, step] : {std::tuple{500, 340, +1}, std::tuple{500, 320, -1}}) {
    shown = Slot(shown + step);
    MoveTo(x, y);
    WaitUntilShown(shown);
    EXPECT_EQ(Watch(milliseconds(300)), (std::vector<int>{shown})) << "one slide for the move to " << x << ", " << y;
  }
}

TEST_F(MouseTest, ADoubleClickQuitsWithStatusZero) {
  MoveTo(400, 300);
  WaitForChange();
  DoubleClick();
  ExitStatus status;
  ASSERT_TRUE(Quits(kQuitTimeout, &status));
  EXPECT_EQ(status.Describe(), "exit status 0");
}

}  // namespace
}  // namespace e2e
