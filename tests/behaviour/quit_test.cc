// Every way a viewer quits ends the program as a quit does (status 0; a page, its end screen
// with nothing of it running), whatever the show is doing, and leaves nothing running. It does
// so at once, not at the end of the second-long count under way: each way is taken just after
// a slide came on screen, when that count has most of its second still to run.
#include "behaviour_test.h"

namespace e2e {
namespace {

// The program ends within some 10 ms of the quit reaching it; the rest is room for a loaded
// machine, and still half of what waiting for the count would take.
constexpr milliseconds kPromptQuitTimeout{500};

enum class State { kAtStart, kStartUpRun, kStopped, kScrubbing };
enum class Way { kClose, kEscape, kDoubleClick };

struct QuitCase {
  const char* name;
  State state;
  Way way;
};

const QuitCase kQuitCases[] = {
    {"CloseAtStart", State::kAtStart, Way::kClose},
    {"CloseInStartUpRun", State::kStartUpRun, Way::kClose},
    {"CloseWhenStopped", State::kStopped, Way::kClose},
    {"CloseWhenScrubbing", State::kScrubbing, Way::kClose},
    {"EscapeInStartUpRun", State::kStartUpRun, Way::kEscape},
    {"EscapeWhenStopped", State::kStopped, Way::kEscape},
    {"EscapeWhenScrubbing", State::kScrubbing, Way::kEscape},
    {"DoubleClickWhenStopped", State::kStopped, Way::kDoubleClick},
};

// Test lists and failure messages name a case by its name, not its bytes.
void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class QuitTest : public BehaviourTest, public testing::WithParamInterface<QuitCase> {
 protected:
  QuitTest() {
    SkipAwaitReady();
    AtOneScale();
  }

  void SetUp() override {
    if (GetParam().way == Way::kClose && !driver().CanClose()) {
      GTEST_SKIP() << "on " << driver().Name() << " there is no window frame to close";
    }
    BehaviourTest::SetUp();
  }

  void Reach(State state) {
    if (state == State::kAtStart) return;  // the window has just appeared
    AwaitReady();
    if (state == State::kStartUpRun) WaitForChange();
    if (state == State::kStopped) Enter(ShowState::kStopped);
    if (state == State::kScrubbing) EnterScrubMode();
  }
};

TEST_P(QuitTest, EndsTheProgramAtOnce) {
  Reach(GetParam().state);
  ASSERT_FALSE(HasFailure());
  std::string err;
  switch (GetParam().way) {
    case Way::kClose:
      ASSERT_TRUE(driver().Close(&err)) << err;
      break;
    case Way::kEscape:
      Press(Key::kEscape);
      break;
    case Way::kDoubleClick:
      MoveTo(500, 300);
      DoubleClick();
      break;
  }
  ExpectQuits(kPromptQuitTimeout);
}

INSTANTIATE_TEST_SUITE_P(Quit, QuitTest, testing::ValuesIn(kQuitCases),
                         [](const testing::TestParamInfo<QuitCase>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
