// The real player under valgrind's memcheck on its own X server, driven for over half a
// minute through every command key, both mouse modes, moves in and out of the window and
// clicks, then ended with Escape: no invalid read or write, no decision on an uninitialised
// value, and no block lost for good. A leak that grows with time loses blocks with every
// cycle or every event, so "definitely lost" (and "indirectly lost") must be 0 bytes, with
// no loss of the libraries under SDL suppressed either.
//
// Memcheck rather than LeakSanitizer: it checks the release binary the other tests run, as
// built, and it also sees uninitialised values, which no sanitizer build here looks for.
#include "player_test.h"  // first: Xlib's macros (None, Bool) would break GoogleTest's headers

#include <fstream>
#include <iostream>
#include <sstream>

#include "harness/x_input.h"
#include "harness/x_server.h"

#ifndef TOVAN_VALGRIND
#error "TOVAN_VALGRIND must name the valgrind program"
#endif

namespace e2e {
namespace {

// Memcheck runs code some 20 to 50 times slower. The pacing count spins on the clock, so the
// pace holds, but start-up, drawing and event handling take that much longer.
constexpr int kSlowdown = 15;
// Valgrind's own status when it found an error, unlike any the player exits with.
constexpr int kErrorStatus = 97;
// Escape, the end of the current cycle, then the leak search over the whole heap.
constexpr milliseconds kExitTimeout{120000};

// One thing the viewer does, then a pause to watch the show.
struct Action {
  enum Kind { kType, kMoveTo, kMoveOutside, kClick } kind;
  const char* keys;  // kType: typed one after another
  int x, y;          // kMoveTo: pixel of the slide area
  int pause_ms;      // watched afterwards; clicks stay well over a double click's 500 ms apart
};

// Every row of the command table and some ignored characters; the pace from all over the
// area; scrub mode with moves down, up and sideways and a key; moves out of the window.
// About 35 s.
// kind                  keys     x     y  pause
const Action kScript[] = {
    {Action::kType, "*", 0, 0, 1500},  // halts the start-up run
    {Action::kType, ".", 0, 0, 1500},
    {Action::kType, "/", 0, 0, 1500},
    {Action::kType, "+", 0, 0, 2000},
    {Action::kType, "-", 0, 0, 2000},
    {Action::kType, ",", 0, 0, 1500},
    {Action::kType, " ", 0, 0, 1500},
    {Action::kType, "a7=Q", 0, 0, 1000},
    {Action::kMoveTo, nullptr, 500, 300, 1500},
    {Action::kMoveTo, nullptr, 1010, 728, 1500},
    {Action::kMoveTo, nullptr, 3, 3, 1500},
    {Action::kClick, nullptr, 0, 0, 1500},  // scrub mode
    {Action::kMoveTo, nullptr, 300, 400, 1000},
    {Action::kMoveTo, nullptr, 300, 200, 1000},
    {Action::kMoveTo, nullptr, 600, 200, 1000},
    {Action::kType, "+", 0, 0, 1000},
    {Action::kMoveTo, nullptr, 600, 250, 1000},
    {Action::kClick, nullptr, 0, 0, 1500},  // speed mode, the run put back
    {Action::kMoveOutside, nullptr, 0, 0, 1500},
    {Action::kType, "-*", 0, 0, 1500},
    {Action::kMoveTo, nullptr, 200, 150, 1000},
    {Action::kClick, nullptr, 0, 0, 1000},
    {Action::kMoveTo, nullptr, 200, 100, 1000},
    {Action::kClick, nullptr, 0, 0, 1000},
    {Action::kType, "+b", 0, 0, 2000},
    {Action::kMoveOutside, nullptr, 0, 0, 1500},
};

class MemcheckTest : public PlayerTest {
 protected:
  MemcheckTest() {
    SkipAwaitReady();  // SetUp() would wait only as long as for the player alone
    player_.RunUnder(
        {TOVAN_VALGRIND, "--tool=memcheck", "--error-exitcode=" + std::to_string(kErrorStatus), "--leak-check=full",
         "--show-leak-kinds=definite,indirect", "--errors-for-leak-kinds=definite,indirect", "--track-origins=yes",
         "--num-callers=30", "--vgdb=no", "--log-file=" + LogPath()},
        kSlowdown);
  }

  void TearDown() override {
    if (HasFailure()) std::cerr << "memcheck's log:\n" << Log() << "\n";
    PlayerTest::TearDown();
  }

  std::string LogPath() const { return server_.scratch_dir() + "/memcheck.log"; }

  std::string Log() const {
    std::ifstream in(LogPath());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Does it, then counts the slide changes seen during its pause.
  int Do(const Action& action) {
    switch (action.kind) {
      case Action::kType:
        Type(action.keys);
        break;
      case Action::kMoveTo:
        MoveTo(action.x, action.y);
        break;
      case Action::kMoveOutside:
        EXPECT_TRUE(MovePointer(display(), None, kScreenWidth - 1, kScreenHeight - 1));
        break;
      case Action::kClick:
        Click();
        break;
    }
    return static_cast<int>(Watch(milliseconds(action.pause_ms)).size()) - 1;
  }
};

TEST_F(MemcheckTest, ScriptedSessionHasNoMemoryErrorsAndLosesNoBlocks) {
  AwaitReady();
  ASSERT_FALSE(HasFailure());
  int changes = 0;
  for (const Action& action : kScript) {
    changes += Do(action);
    ASSERT_TRUE(Running()) << "the player ended early";
  }
  // Without a running show the session would have checked little.
  EXPECT_GE(changes, 10) << "slide changes seen during the session";

  PressEscape();
  ExitStatus status;
  ASSERT_TRUE(Quits(kExitTimeout, &status));
  EXPECT_EQ(status.Describe(), "exit status 0");
  EXPECT_NE(Log().find("ERROR SUMMARY: 0 errors"), std::string::npos);
}

}  // namespace
}  // namespace e2e
