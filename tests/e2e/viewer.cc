/*
 * Builds scripts out of the driver's three input actions and its watcher: type or move, then
 * record sightings until a condition on the slide number holds or time runs out. The waits judge
 * the outcome afterwards, and a timeout is a non-fatal test failure, so the caller runs on with
 * kUnknown or the last slide seen. They read the last sighting unasked, so a recording must hold
 * at least one.
 */
#include "viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "description/window_description.h"
#include "reference_slides.h"

namespace e2e {

void Viewer::Type(const std::string& characters) {
  for (char c : characters) Press(c);
}

int Viewer::Shown() { return watcher().Shown(); }

int Viewer::Enter(ShowState state) {
  // Starting just after a change leaves the key nearly a whole cycle to arrive in. A stop still
  // lets one more step through: typed on slot 23, the show halts on Slot(24), which is 0.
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

int Viewer::EnterScrubMode() {
  MoveTo(500, 300);
  WaitForChange();
  Click();
  MoveTo(500, 310);
  // At the start-up pace, 400 ms without a change would prove nothing; this short quiet relies on
  // the speed-up above.
  return SettledSlide(milliseconds(400));
}

int Viewer::WaitForChange(milliseconds timeout) {
  // Read before recording starts, so a change that slips in between still differs from `from` and
  // counts.
  const int from = Shown();
  const std::vector<Sighting> seen = watcher().RecordUntil(timeout, [from](int slide) { return slide != from; });
  if (seen.back().slide == from) {
    ADD_FAILURE() << "the slide on screen (" << from << ") did not change within " << timeout.count() << " ms";
    return kUnknown;
  }
  return seen.back().slide;
}

std::vector<int> Viewer::WaitUntilShown(int slide, milliseconds timeout) {
  const std::vector<int> seen = SlidesOf(watcher().RecordUntil(timeout, [slide](int shown) { return shown == slide; }));
  if (seen.back() != slide) {
    ADD_FAILURE() << "slide " << slide << " did not come on screen within " << timeout.count()
                  << " ms; seen: " << testing::PrintToString(seen);
  }
  return seen;
}

std::vector<int> Viewer::WatchChanges(int count, milliseconds timeout) {
  int changes = -1;  // the first sighting is no change
  int last = kUnknown;
  return SlidesOf(watcher().RecordUntil(timeout, [&](int shown) {
    // For sightings 4, 4, 5, 6 and a count of 2, this goes 0, 0, 1, 2 and ends. The test for a
    // negative count is needed when the first sighting is itself kUnknown and so equals `last`.
    if (changes < 0 || shown != last) ++changes;
    last = shown;
    return changes >= count;
  }));
}

std::vector<int> Viewer::Watch(milliseconds period) { return SlidesOf(WatchTimed(period)); }

std::vector<Sighting> Viewer::WatchTimed(milliseconds period) { return watcher().Record(period); }

int Viewer::SettledSlide(milliseconds quiet, milliseconds timeout) {
  Clock::time_point since = Clock::now();
  int last = kUnknown;
  const std::vector<Sighting> seen = watcher().RecordUntil(timeout, [&](int shown) {
    const Clock::time_point now = Clock::now();
    if (shown != last) {
      last = shown;
      since = now;
    }
    return now - since >= quiet;
  });
  // Measured afresh, since the recording ends alike on quiet and on timeout.
  if (Clock::now() - since < quiet) {
    ADD_FAILURE() << "the show did not settle on a slide within " << timeout.count()
                  << " ms; seen: " << testing::PrintToString(SlidesOf(seen));
  }
  return last;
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
    // An unrecognised picture has no slot to subtract, so both pairs it belongs to are left out.
    if (sightings[i].slide < 0 || sightings[i - 1].slide < 0) continue;
    // From 23 to 1 the difference of -22 wraps to 2, two slides forward; from 1 to 23 it is 22,
    // counted as two backward.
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
