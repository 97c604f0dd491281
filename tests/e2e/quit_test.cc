// The signals a session sends end the process with status 0, whatever the show is doing, and
// leave nothing running, at once, as the ways out a viewer takes do (the behaviour suite's
// quit_test.cc). Windows programs get no Unix signals: under Wine, SIGTERM ends the process at
// once, as a kill does, and SIGINT, which Wine passes on only to a console, ends nothing.
#include <signal.h>

#include "player_test.h"

namespace e2e {
namespace {

// The program ends within some 10 ms of the quit reaching it; the rest is room for a loaded
// machine, and still half of what waiting for the count would take.
constexpr milliseconds kPromptQuitTimeout{500};

enum class State { kAtStart, kStartUpRun, kStopped, kScrubbing };
enum class Way { kSigint, kSigterm };

constexpr const char* kStatusZero = "exit status 0";
constexpr const char* kRunsOn = nullptr;

struct SignalCase {
  const char* name;
  State state;
  Way way;
  const char* windows_end;  // how the Windows build ends under Wine, where it differs
};

const SignalCase kSignalCases[] = {
    {"SigintInStartUpRun", State::kStartUpRun, Way::kSigint, kRunsOn},
    {"SigtermAtStart", State::kAtStart, Way::kSigterm, "killed by signal 15 (Terminated)"},
    {"SigtermWhenStopped", State::kStopped, Way::kSigterm, "killed by signal 15 (Terminated)"},
};

// Test lists and failure messages name a case by its name, not its bytes.
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class SignalTest : public PlayerTest, public testing::WithParamInterface<SignalCase> {
 protected:
  SignalTest() { SkipAwaitReady(); }

  void Reach(State state) {
    if (state == State::kAtStart) return;  // the window has just appeared
    AwaitReady();
    if (state == State::kStartUpRun) WaitForChange();
    if (state == State::kStopped) Enter(ShowState::kStopped);
    if (state == State::kScrubbing) EnterScrubMode();
  }

  void Quit(Way way) {
    switch (way) {
      case Way::kSigint:
        return player_.process().Signal(SIGINT);
      case Way::kSigterm:
        return player_.process().Signal(SIGTERM);
    }
  }
};

TEST_P(SignalTest, EndsTheProcessAtOnceWithStatusZero) {
  Reach(GetParam().state);
  ASSERT_FALSE(HasFailure());
  Quit(GetParam().way);
  ExitStatus status;
  if (PlayerIsWindows() && GetParam().windows_end == kRunsOn) {
    ASSERT_FALSE(player_.process().WaitForExit(kQuitTimeout, &status)) << "ended with " << status.Describe();
    PressEscape();  // and it still listens
    ASSERT_TRUE(Quits(kPromptQuitTimeout, &status));
    EXPECT_EQ(status.Describe(), kStatusZero);
    return;
  }
  ASSERT_TRUE(Quits(kPromptQuitTimeout, &status));
  EXPECT_EQ(status.Describe(), PlayerIsWindows() ? GetParam().windows_end : kStatusZero);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest, testing::ValuesIn(kSignalCases),
                         [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
