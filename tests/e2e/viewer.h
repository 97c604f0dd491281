#pragma once
// What a viewer does and sees, written once for every window system: the behaviour suite's
// fixture (tests/behaviour/behaviour_test.h) says how it types, points and clicks through the
// system's driver and hands over the watcher of the program's window; the scripts built on
// those (putting the show into a state, waiting for a change, watching a run) are the same
// everywhere. Timing allows for a loaded
// two-core machine: order and rough pace, never tight intervals. Slides are named by slot,
// 0 .. 23 (slot 0 is slide 1), and slot arithmetic wraps (Slot()).

#include <chrono>
#include <string>
#include <vector>

#include "harness/slide_watcher.h"

namespace e2e {

using std::chrono::milliseconds;

// At start one cycle lasts a second; these allow for a busy machine.
inline constexpr milliseconds kChangeTimeout{3000};  // a change due at the end of this cycle
inline constexpr milliseconds kQuitTimeout{2500};    // a quit handled at the end of this cycle
// Longer than two start-up cycles: a show that has not moved for this long is stopped.
inline constexpr milliseconds kStoppedPeriod{2300};

// How the show is running, as the viewer put it there.
enum class ShowState {
  kStartUp,   // the forward run the player starts in
  kStopped,   // halted by "*" in the start-up run
  kForward,   // "+"
  kBackward,  // "-"
};

class Viewer {
 public:
  virtual ~Viewer() = default;

  // What a viewer does, as each window system's fixture makes it happen.
  virtual void Press(char character) = 0;  // types it
  virtual void MoveTo(int x, int y) = 0;   // the pointer to pixel (x, y) of the slide area
  virtual void Click() = 0;

  void Type(const std::string& characters);  // types them one after another, at once
  // Puts the show into `state` from the start-up run, by typing the key that does it right
  // after a change of slide; returns the slide that has just come on screen (for kStopped,
  // the one it stopped on), at the start of a cycle.
  int Enter(ShowState state);
  // Speeds the show up with the pointer (so that the next steps do not wait for the end of a
  // second-long count), clicks into scrub mode and moves once, which halts a running show.
  // Returns the slide it settled on.
  int EnterScrubMode();

  // What a viewer sees.
  int Shown();
  // Waits for the slide on screen to change and returns the new one, or kUnknown (with a
  // test failure) if it did not change within `timeout`.
  int WaitForChange(milliseconds timeout = kChangeTimeout);
  // Waits until `slide` is on screen; returns what was seen meanwhile, `slide` last.
  std::vector<int> WaitUntilShown(int slide, milliseconds timeout = kChangeTimeout);
  // Everything on screen until `count` changes were seen, or `timeout` passed.
  std::vector<int> WatchChanges(int count, milliseconds timeout);
  // Every slide on screen during `period`, in order, one entry per change.
  std::vector<int> Watch(milliseconds period);
  std::vector<Sighting> WatchTimed(milliseconds period);
  // Waits until the slide on screen has stayed the same for `quiet`, and returns it.
  int SettledSlide(milliseconds quiet, milliseconds timeout = kChangeTimeout);

 protected:
  virtual SlideWatcher& watcher() = 0;
};

// Slides only, from sightings.
std::vector<int> SlidesOf(const std::vector<Sighting>& sightings);

// The steps of a run between consecutive sightings, each read as the shorter way round the
// 24 slots: 1 .. 11 forward, -1 .. -12 backward. A capture that missed 12 or more slides
// reads wrongly, so callers judge the majority.
struct Steps {
  int forward = 0;   // sightings that moved forward
  int backward = 0;  // sightings that moved backward
  int slides = 0;    // slides passed forward (each backward sighting counts negatively)
};
Steps StepsOf(const std::vector<Sighting>& sightings);

}  // namespace e2e
