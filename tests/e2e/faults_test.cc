// The player when its surroundings fail or misbehave: the X server vanishing under it, its
// window minimised, covered or moved while the show runs, and floods of input far beyond
// what a hand makes. None of these may freeze the show, leave a stale picture or a process.
#include "player_test.h"  // first: Xlib's macros (None, Bool) would break GoogleTest's headers

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "description/window_description.h"
#include "harness/child_process.h"
#include "harness/temp_dir.h"
#include "harness/wait_until.h"
#include "harness/x_input.h"
#include "harness/x_window.h"

namespace e2e {
namespace {

// --- The X server goes away -----------------------------------------------------------------

// The player finds a dead server at its next request at the latest: the frame it sends at
// the top of every cycle, a second apart at the slowest pace.
constexpr milliseconds kServerLossTimeout{4000};

// How the show runs when the server goes.
enum class Show {
  kStartUpRun,  // second-long counts, gathering events every millisecond
  kFastRun,     // the pointer at the top-left: cycles of about a millisecond
  kStopped,     // the start-up pace, showing the same slide every second
  kScrubbing,   // scrub mode after a move: stopped, cycles of 10 ms
};

struct ServerLossCase {
  const char* name;
  Show show;
};

const ServerLossCase kServerLossCases[] = {
    {"InTheStartUpRun", Show::kStartUpRun},
    {"InAFastRun", Show::kFastRun},
    {"WhenStopped", Show::kStopped},
    {"WhenScrubbing", Show::kScrubbing},
};

void PrintTo(const ServerLossCase& c, std::ostream* os) { *os << c.name; }

class ServerLossTest : public PlayerTest, public testing::WithParamInterface<ServerLossCase> {
 protected:
  ServerLossTest() { ExpectErrorOutput(); }

  void Reach(Show show) {
    switch (show) {
      case Show::kStartUpRun:
        WaitForChange();
        return;
      case Show::kFastRun: {
        MoveTo(2, 2);
        WaitForChange();  // the pace applies from the next count
        const Steps steps = StepsOf(WatchTimed(milliseconds(1000)));
        ASSERT_GE(steps.forward, 10) << "precondition: the show runs fast";
        return;
      }
      case Show::kStopped:
        Enter(ShowState::kStopped);
        return;
      case Show::kScrubbing:
        EnterScrubMode();
        return;
    }
  }
};

// Killed outright, the server tells its clients nothing; the player must notice by itself,
// say so and fail, not hang, spin on for ever or die of a signal.
TEST_P(ServerLossTest, PlayerEndsWithAMessageAndAFailureStatus) {
  Reach(GetParam().show);
  ASSERT_FALSE(HasFailure());
  const std::string display_name = server_.display_name();
  server_.KillXvfb();

  ExitStatus status;
  ASSERT_TRUE(Quits(kServerLossTimeout, &status));
  EXPECT_TRUE(status.exited && status.code != 0) << status.Describe();
  // Said in the X11 build's own words; the Windows build knows no X server, and under Wine
  // it is Wine's X11 driver that loses the connection and says so.
  const std::string errors = player_.ErrorOutput();
  const std::string message = PlayerIsWindows() ? "X connection to " + display_name + " broken"
                                                : "tovan: lost the connection to the X server " + display_name;
  EXPECT_NE(errors.find(message), std::string::npos) << "standard error: " << errors;
  // Before the fixture kills the group: nothing the player started may outlive it.
  EXPECT_TRUE(player_.process().GroupGone(std::chrono::seconds(2))) << "a process of the player's group is left";
}

INSTANTIATE_TEST_SUITE_P(Faults, ServerLossTest, testing::ValuesIn(kServerLossCases),
                         [](const testing::TestParamInfo<ServerLossCase>& info) { return info.param.name; });

// --- The window taken away by another program ----------------------------------------------

enum class TakenAway {
  kDestroyed,  // the window destroyed, as xdotool windowclose does
  kKilled,     // the player's connection closed by the server, as xkill asks it to
};

struct TakenAwayCase {
  const char* name;
  TakenAway how;
  const char* errors;  // the player's standard error, whole
};

const TakenAwayCase kTakenAwayCases[] = {
    {"WindowDestroyed", TakenAway::kDestroyed, "tovan: the window was destroyed by another program; the show ends\n"},
    {"ClientKilled", TakenAway::kKilled, nullptr},  // names the display: checked below
};

void PrintTo(const TakenAwayCase& c, std::ostream* os) { *os << c.name; }

class TakenAwayTest : public PlayerTest, public testing::WithParamInterface<TakenAwayCase> {
 protected:
  TakenAwayTest() {
    ExpectErrorOutput();
    NotOnWindows("the X window and the connection are Wine's, which the Windows build never sees");
  }
};

// The player says in its own words what happened, and nothing of Xlib's, and fails.
TEST_P(TakenAwayTest, PlayerEndsWithItsOwnMessageAndAFailureStatus) {
  WaitForChange();
  if (GetParam().how == TakenAway::kDestroyed) {
    XDestroyWindow(display(), player_.window());
  } else {
    XKillClient(display(), player_.window());
  }
  XSync(display(), False);

  ExitStatus status;
  ASSERT_TRUE(Quits(kServerLossTimeout, &status));
  EXPECT_EQ(status.Describe(), "exit status 1");
  const std::string expected =
      GetParam().errors != nullptr
          ? GetParam().errors
          : "tovan: the X server " + server_.display_name() +
                " closed the connection (another program, such as xkill, asked it to); the show ends\n";
  EXPECT_EQ(player_.ErrorOutput(), expected);
}

INSTANTIATE_TEST_SUITE_P(Faults, TakenAwayTest, testing::ValuesIn(kTakenAwayCases),
                         [](const testing::TestParamInfo<TakenAwayCase>& info) { return info.param.name; });

// --- No display at all ----------------------------------------------------------------------

// Started from a text console, or a remote shell without a forwarded display: nothing can show
// the slides, and a show run where nobody sees it would keep a core busy until killed. The
// player's own message is all it prints, also where the user's runtime directory is not set
// (libwayland would complain of it, if the player looked for a Wayland display).
class NoDisplayTest : public testing::TestWithParam<bool> {};

TEST_P(NoDisplayTest, PlayerSaysSoAloneAndEndsWithAFailureStatus) {
  PlayerRun run;
  std::string err;
  ASSERT_TRUE(RunWithoutDisplay({}, GetParam(), &run, &err)) << err;
  EXPECT_TRUE(run.status.exited && run.status.code != 0) << run.status.Describe();
  // Under Wine with no X server, Windows' side starts all the same (with a display of Wine's
  // own making), and it is the window that cannot be made.
  const std::string message = PlayerIsWindows() ? "tovan: cannot create the window" : "tovan: cannot open the display";
  EXPECT_TRUE(run.errors.starts_with(message)) << "standard error: " << run.errors;
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << "standard error: " << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Faults, NoDisplayTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithARuntimeDirectory" : "WithoutARuntimeDirectory";
                         });

// --- The window hidden, covered or moved ----------------------------------------------------

enum class Disturbance {
  kMinimise,     // iconified by the window manager, then activated as a taskbar does
  kCover,        // a window of another client over the whole client area, then gone
  kMoveAround,   // moved to other places on the screen, then back
  kMoveHalfOff,  // moved half off the screen's left edge, then back
};

struct DisturbanceCase {
  const char* name;
  Disturbance how;
};

const DisturbanceCase kDisturbanceCases[] = {
    {"MinimisedAndRestored", Disturbance::kMinimise},
    {"CoveredAndUncovered", Disturbance::kCover},
    {"MovedAroundTheScreen", Disturbance::kMoveAround},
    {"MovedHalfOffTheScreenAndBack", Disturbance::kMoveHalfOff},
};

void PrintTo(const DisturbanceCase& c, std::ostream* os) { *os << c.name; }

// Four whole cycles: long enough that a show that froze meanwhile, or a picture left from
// before, is told apart from one that kept its pace.
constexpr milliseconds kDisturbedFor{4000};
// The window is shown again this long after a cycle started (as predicted from the cycle
// seen starting before; later cycles only drift later), and must show a slide within
// kRepaintTimeout: sooner than the next cycle's frame, so only a repaint on exposure can.
constexpr milliseconds kIntoTheCycle{300};
constexpr milliseconds kRepaintTimeout{500};

class DisturbanceTest : public PlayerTest, public testing::WithParamInterface<DisturbanceCase> {
 protected:
  bool ClientAreaAt(int x, int y) {
    return WaitUntil(milliseconds(3000), [&] {
      const ScreenRect area = ClientArea(display(), player_.window());
      return area.x == x && area.y == y;
    });
  }

  // Disturbs the window and puts it back as it was at `back_at`.
  void Disturb(Disturbance how, Clock::time_point back_at) {
    const Window window = player_.window();
    const ScreenRect home = ClientArea(display(), window);
    switch (how) {
      case Disturbance::kMinimise:
        Iconify(display(), window);
        ASSERT_TRUE(WaitUntil(milliseconds(3000), [&] { return !WindowViewable(display(), window); }))
            << "precondition: the window manager minimises the window";
        std::this_thread::sleep_until(back_at);
        Activate(display(), window);
        ASSERT_TRUE(WaitUntil(milliseconds(3000), [&] { return WindowViewable(display(), window); }))
            << "the window manager did not restore the window";
        return;
      case Disturbance::kCover: {
        Cover cover(display(), home);
        ASSERT_TRUE(cover.viewable());
        ASSERT_LT(Shown(), 0) << "precondition: the cover hides the slide";
        std::this_thread::sleep_until(back_at);
        return;  // the cover goes with its scope
      }
      case Disturbance::kMoveAround: {
        const Point places[] = {{40, 60}, {250, 280}, {10, 200}};
        const Clock::duration each = (back_at - Clock::now()) / std::size(places);
        for (const Point& place : places) {
          const Clock::time_point next = Clock::now() + each;
          MoveClientAreaTo(display(), window, place.x, place.y);
          ASSERT_TRUE(ClientAreaAt(place.x, place.y)) << "precondition: the window moves";
          std::this_thread::sleep_until(next);
        }
        break;
      }
      case Disturbance::kMoveHalfOff:
        MoveClientAreaTo(display(), window, -tovan::kClientWidth / 2, home.y);
        ASSERT_TRUE(ClientAreaAt(-tovan::kClientWidth / 2, home.y)) << "precondition: the window moves";
        std::this_thread::sleep_until(back_at);
        break;
    }
    MoveClientAreaTo(display(), window, home.x, home.y);
    ASSERT_TRUE(ClientAreaAt(home.x, home.y)) << "the window did not move back";
  }
};

TEST_P(DisturbanceTest, ShowKeepsItsPaceAndShowsTheCurrentSlideAfterwards) {
  const int before = WaitForChange();  // at the start of a cycle
  const Clock::time_point since = Clock::now();
  Disturb(GetParam().how, since + kDisturbedFor + kIntoTheCycle);
  ASSERT_FALSE(HasFailure());

  const std::vector<Sighting> seen =
      player_.watcher().RecordUntil(kRepaintTimeout, [](int slide) { return slide >= 0; });
  ASSERT_GE(seen.back().slide, 0) << "what the window showed for " << kRepaintTimeout.count()
                                  << " ms after: " << testing::PrintToString(SlidesOf(seen));
  // At a slide a second: a frozen show, or a picture kept from before, has moved too little.
  const int seconds = static_cast<int>(std::chrono::duration<double>(seen.back().time - since).count());
  const int advanced = Slot(seen.back().slide - before);
  EXPECT_GE(advanced, seconds - 2) << "from slide " << before << " to " << seen.back().slide << " in " << seconds
                                   << " s";
  EXPECT_LE(advanced, seconds + 1) << "from slide " << before << " to " << seen.back().slide << " in " << seconds
                                   << " s";
  // And it goes on from there, a slide at a time.
  const int now = seen.back().slide;
  EXPECT_EQ(WatchChanges(2, milliseconds(4000)), (std::vector<int>{now, Slot(now + 1), Slot(now + 2)}));
}

INSTANTIATE_TEST_SUITE_P(Faults, DisturbanceTest, testing::ValuesIn(kDisturbanceCases),
                         [](const testing::TestParamInfo<DisturbanceCase>& info) { return info.param.name; });

// A stopped show, minimised and restored as a task bar does. The window manager animates the
// restore (openbox: some 120 ms) before the client area is back on screen and the window
// system asks for it to be drawn; from then on the slide must be back at once, not at the end
// of the second-long count under way. Restored at three moments of the count, so that a
// repaint that waited for the count would come late in at least two of them.
constexpr milliseconds kRestoredRepaintTimeout{250};

TEST_F(DisturbanceTest, AStoppedShowIsBackOnScreenAtOnceWhenRestored) {
  const int stopped = Enter(ShowState::kStopped);
  const Window window = player_.window();
  for (const milliseconds into_the_count : {milliseconds(150), milliseconds(500), milliseconds(850)}) {
    Iconify(display(), window);
    ASSERT_TRUE(WaitUntil(milliseconds(3000), [&] { return !WindowViewable(display(), window); }))
        << "precondition: the window manager minimises the window";
    std::this_thread::sleep_for(milliseconds(1000) + into_the_count);
    Activate(display(), window);
    // Until the animation ends the client area cannot be captured (kGone); then it is black
    // until the player draws it.
    const std::vector<Sighting> seen =
        player_.watcher().RecordUntil(milliseconds(3000), [&](int slide) { return slide == stopped; });
    ASSERT_EQ(seen.back().slide, stopped) << testing::PrintToString(SlidesOf(seen));
    const auto back_on_screen =
        std::find_if(seen.begin(), seen.end(), [](const Sighting& s) { return s.slide != kGone; });
    const double black_ms = std::chrono::duration<double, std::milli>(seen.back().time - back_on_screen->time).count();
    EXPECT_LT(black_ms, kRestoredRepaintTimeout.count())
        << "restored " << into_the_count.count() << " ms into the count; seen "
        << testing::PrintToString(SlidesOf(seen));
  }
}

// --- Floods of input --------------------------------------------------------------------

// Characters that are no command, in an order that never repeats one back to back (a toolkit
// may take a key typed twice in a row for one held down).
std::string IgnoredCharacters(int count) {
  static const std::string kIgnored = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789=;'[]#!?";
  std::string characters;
  for (int i = 0; i < count; ++i) characters += kIgnored[static_cast<std::size_t>(i) % kIgnored.size()];
  return characters;
}

// `count` pixels scattered all over the visible slide area, the last at `last`.
std::vector<Point> Scattered(int count, Point last) {
  std::vector<Point> points;
  for (int i = 0; i < count - 1; ++i) {
    points.push_back({2 + (i * 379) % (tovan::kClientWidth - 4), 2 + (i * 211) % (tovan::kClientHeight - 4)});
  }
  points.push_back(last);
  return points;
}

// `count` pixels from (x, y) on, each further down or to the side than the one before: in
// scrub mode every one of them is a step forward.
std::vector<Point> DownOrSideways(int count, int x, int y) {
  std::vector<Point> points;
  for (int i = 0; i < count; ++i) points.push_back({x + (i % 2) * 300, y + i / 10});
  return points;
}

class FloodTest : public PlayerTest {
 protected:
  // Types a step key with the show stopped on `from`, at a pace where the step may be on
  // screen before the key is released: expects exactly one step, to `to`, and no more.
  void StepsOnce(char key, int from, int to) {
    Press(key);
    std::vector<int> passed = WaitUntilShown(to);
    std::erase_if(passed, [&](int slide) { return slide == from || slide == to; });
    EXPECT_EQ(passed, std::vector<int>{}) << "slides passed on the way from " << from << " to " << to;
    EXPECT_EQ(Watch(milliseconds(1000)), (std::vector<int>{to})) << "one step, then stopped";
  }
};

// Some 9,000 window-system events in about a count's time: the pump at its end must take
// them all, the one command among them included, and ignore the rest.
TEST_F(FloodTest, ThousandsOfIgnoredKeysAroundOneCommandLeaveOnlyTheCommand) {
  WaitForChange();
  ASSERT_TRUE(TypeBurst(display(), IgnoredCharacters(1500) + "-" + IgnoredCharacters(1500)));

  const Steps running = StepsOf(WatchTimed(milliseconds(4000)));
  EXPECT_EQ(running.forward, 0) << "the show should run backward, a slide a second";
  EXPECT_GE(running.backward, 2);
  // Still responsive: a halt takes effect at the end of the current cycle.
  const int typed_on = Shown();
  Press('*');
  const int stopped = SettledSlide(kStoppedPeriod, kStoppedPeriod + kChangeTimeout);
  EXPECT_TRUE(stopped == typed_on || stopped == Slot(typed_on - 1))
      << "'*' typed on slide " << typed_on << ", the show stopped on " << stopped;
  EXPECT_TRUE(Running());
}

// Thousands of pointer moves all over the window set the pace thousands of times; with keys
// typed among them. The last move's pace is the one that holds, and keys still work.
TEST_F(FloodTest, ThousandsOfMovesInSpeedModeLeaveTheLastPaceAndKeysStillWork) {
  MoveTo(500, 300);
  WaitForChange();
  for (int burst = 0; burst < 20; ++burst) {
    const Point last = burst == 19 ? Point{1010, 728} : Point{500, 300};
    ASSERT_TRUE(MoveBurst(display(), player_.window(), Scattered(200, last)));
    ASSERT_TRUE(TypeBurst(display(), IgnoredCharacters(50)));
  }

  // Near the bottom-right corner a cycle lasts some 13 ms: the show runs forward, fast.
  const Steps running = StepsOf(WatchTimed(milliseconds(1500)));
  EXPECT_GE(running.forward, 8);
  EXPECT_LE(running.backward, running.forward / 4);
  Press('*');
  const int stopped = SettledSlide(milliseconds(1000), milliseconds(4000));
  StepsOnce('.', stopped, Slot(stopped + 1));
  EXPECT_TRUE(Running());
}

// In scrub mode each move is a step code; the show steps at most once a cycle, so a flood
// that the pump did not drain at once would keep it stepping for many seconds afterwards.
TEST_F(FloodTest, ThousandsOfMovesInScrubModeStopStepsWhenTheyStop) {
  const int halted = EnterScrubMode();
  for (int burst = 0; burst < 20; ++burst) {
    ASSERT_TRUE(MoveBurst(display(), player_.window(), DownOrSideways(200, 300, 320 + burst * 20)));
    ASSERT_TRUE(TypeBurst(display(), IgnoredCharacters(50)));
  }

  const int stopped = SettledSlide(milliseconds(1000), milliseconds(4000));
  EXPECT_NE(stopped, halted) << "the moves should have stepped the show";
  StepsOnce('/', stopped, Slot(stopped - 1));
  EXPECT_TRUE(Running());
}

}  // namespace
}  // namespace e2e
