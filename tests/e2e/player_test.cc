#include "player_test.h"

#include <X11/keysym.h>

#include <algorithm>
#include <iostream>

#include "description/window_description.h"
#include "harness/capture.h"
#include "harness/x_input.h"
#include "harness/x_window.h"

namespace e2e {

void PlayerTest::SetUp() {
  if (PlayerIsWindows() && !not_on_windows_.empty()) GTEST_SKIP() << "not on Windows: " << not_on_windows_;
  std::string err;
  ASSERT_TRUE(server_.Start(&err)) << err;
  if (!resources_.empty()) server_.LoadResources(resources_);
  ASSERT_TRUE(HasXTest(display())) << "the X server has no XTest extension";
  ASSERT_TRUE(player_.Launch(&err)) << err;
  if (await_ready_) AwaitReady();
}

void PlayerTest::UseScreen(int width, int height, int dpi) {
  server_.SetScreenSize(width, height);
  if (dpi != kLayoutDpi) resources_ = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
  player_.UseDesktopDpi(dpi);
}

void PlayerTest::AwaitReady() {
  std::string err;
  ASSERT_TRUE(player_.AwaitReady(&err)) << err;
}

void PlayerTest::TearDown() {
  if (HasFailure()) std::cerr << "the player's standard error:\n" << player_.ErrorOutput() << "\n";
  EXPECT_TRUE(player_.KillAndCheckNothingLeft()) << "the player left a process behind";
  server_.Stop();
  std::string what;
  EXPECT_TRUE(server_.NothingLeft(&what)) << what;
}

void PlayerTest::Press(char character) {
  ASSERT_TRUE(TypeCharacter(display(), character)) << "no key types '" << character << "'";
}

void PlayerTest::Type(const std::string& characters) {
  for (char c : characters) Press(c);
}

void PlayerTest::PressEscape() { ASSERT_TRUE(TapKey(display(), XK_Escape)); }

void PlayerTest::MoveTo(int x, int y) {
  EXPECT_TRUE(MovePointer(display(), player_.window(), x, y))
      << "the pointer did not land on (" << x << ", " << y << ") of the slide area";
}

void PlayerTest::Click() { ClickLeft(display()); }

void PlayerTest::DoubleClick() { ClickTwice(display(), milliseconds(80)); }

void PlayerTest::TwoClicks(milliseconds gap) { ClickTwice(display(), gap); }

void PlayerTest::CloseFromFrame() { e2e::CloseFromFrame(display(), player_.window()); }

int PlayerTest::Enter(ShowState state) {
  const int shown = WaitForChange();
  switch (state) {
    case ShowState::kStartUp:
      return shown;
    case ShowState::kStopped:
      Press('*');
      WaitUntilShown(Slot(shown + 1));
      return Slot(shown + 1);
    case ShowState::kForward:
      Press('+');
      WaitUntilShown(Slot(shown + 2));
      return Slot(shown + 2);
    case ShowState::kBackward:
      Press('-');
      WaitUntilShown(Slot(shown - 2));
      return Slot(shown - 2);
  }
  return kUnknown;
}

int PlayerTest::EnterScrubMode() {
  MoveTo(500, 300);
  WaitForChange();
  Click();
  MoveTo(500, 310);
  return SettledSlide(milliseconds(400));
}

int PlayerTest::Shown() { return player_.watcher().Shown(); }

Image PlayerTest::CaptureSlideArea() {
  Image shot;
  EXPECT_TRUE(CaptureWindow(display(), player_.window(),
                            ScreenRect{0, 0, tovan::kClientWidth, tovan::kClientHeight}, &shot))
      << "cannot capture the slide area";
  return shot;
}

int PlayerTest::WaitForChange(milliseconds timeout) {
  const int from = Shown();
  const std::vector<Sighting> seen =
      player_.watcher().RecordUntil(timeout, [from](int slide) { return slide != from; });
  if (seen.back().slide == from) {
    ADD_FAILURE() << "the slide on screen (" << from << ") did not change within "
                  << timeout.count() << " ms";
    return kUnknown;
  }
  return seen.back().slide;
}

std::vector<int> PlayerTest::WaitUntilShown(int slide, milliseconds timeout) {
  const std::vector<int> seen = SlidesOf(
      player_.watcher().RecordUntil(timeout, [slide](int shown) { return shown == slide; }));
  if (seen.back() != slide) {
    ADD_FAILURE() << "slide " << slide << " did not come on screen within " << timeout.count()
                  << " ms; seen: " << testing::PrintToString(seen);
  }
  return seen;
}

std::vector<int> PlayerTest::WatchChanges(int count, milliseconds timeout) {
  int changes = -1;  // the first sighting is no change
  int last = kUnknown;
  return SlidesOf(player_.watcher().RecordUntil(timeout, [&](int shown) {
    if (changes < 0 || shown != last) ++changes;
    last = shown;
    return changes >= count;
  }));
}

std::vector<int> PlayerTest::Watch(milliseconds period) { return SlidesOf(WatchTimed(period)); }

std::vector<Sighting> PlayerTest::WatchTimed(milliseconds period) {
  return player_.watcher().Record(period);
}

int PlayerTest::SettledSlide(milliseconds quiet, milliseconds timeout) {
  Clock::time_point since = Clock::now();
  int last = kUnknown;
  const std::vector<Sighting> seen = player_.watcher().RecordUntil(timeout, [&](int shown) {
    const Clock::time_point now = Clock::now();
    if (shown != last) {
      last = shown;
      since = now;
    }
    return now - since >= quiet;
  });
  if (Clock::now() - since < quiet) {
    ADD_FAILURE() << "the show did not settle on a slide within " << timeout.count()
                  << " ms; seen: " << testing::PrintToString(SlidesOf(seen));
  }
  return last;
}

bool PlayerTest::Quits(milliseconds timeout, ExitStatus* status) {
  if (!player_.process().WaitForExit(timeout, status)) {
    ADD_FAILURE() << "the player still runs " << timeout.count() << " ms later";
    return false;
  }
  return true;
}

std::vector<int> SlidesOf(const std::vector<Sighting>& sightings) {
  std::vector<int> slides;
  std::transform(sightings.begin(), sightings.end(), std::back_inserter(slides),
                 [](const Sighting& s) { return s.slide; });
  return slides;
}

Steps StepsOf(const std::vector<Sighting>& sightings) {
  Steps steps;
  for (std::size_t i = 1; i < sightings.size(); ++i) {
    if (sightings[i].slide < 0 || sightings[i - 1].slide < 0) continue;
    const int forward = Slot(sightings[i].slide - sightings[i - 1].slide);
    if (forward == 0) continue;
    if (forward < tovan::kSlideCount / 2) {
      ++steps.forward;
      steps.slides += forward;
    } else {
      ++steps.backward;
      steps.slides -= tovan::kSlideCount - forward;
    }
  }
  return steps;
}

}  // namespace e2e
