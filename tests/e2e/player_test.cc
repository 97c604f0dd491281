/*
 * Binds the behaviour fixture to the X11 driver, starting the desktop before the common set-up
 * launches the player.
 */
#include "player_test.h"

#include "harness/x_window.h"

namespace e2e {

// x11_ must stay declared first: the other two references are obtained through it.
PlayerTest::PlayerTest() : x11_(static_cast<X11Driver&>(driver())), server_(x11_.server()), player_(x11_.player()) {}

void PlayerTest::SetUp() {
  if (PlayerIsWindows() && !not_on_windows_.empty()) GTEST_SKIP() << "not on Windows: " << not_on_windows_;
  if (x11_.Rescaled()) GTEST_SKIP() << "a row of its own screen: run on the layout's";
  std::string err;
  ASSERT_TRUE(x11_.StartDesktop(&err)) << err;
  BehaviourTest::SetUp();
}

// Qualified because the member's own name hides the free function.
void PlayerTest::CloseFromFrame() { e2e::CloseFromFrame(display(), player_.window()); }

bool PlayerTest::Quits(milliseconds timeout, ExitStatus* status) {
  if (!player_.process().WaitForExit(timeout, status)) {
    ADD_FAILURE() << "the player still runs " << timeout.count() << " ms later";
    return false;
  }
  return true;
}

}  // namespace e2e
