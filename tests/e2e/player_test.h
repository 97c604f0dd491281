#pragma once
// The fixture of the end-to-end tests: a private X server with a window manager, the real
// player on it, and helpers named for what a viewer does and sees, so that each test reads
// as a short script. Timing assertions allow for a loaded two-core machine: they check order
// and rough pace, never tight intervals. Slides are named by slot, 0 .. 23 (slot 0 is
// slide 1), and slot arithmetic wraps (Slot()).

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "harness/child_process.h"
#include "harness/slide_watcher.h"
#include "harness/x_server.h"
#include "player.h"
#include "reference_slides.h"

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

// Each test gets its own X server and a launched player whose window is up.
class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override;     // the server, and Launch(); then AwaitReady() unless told not to
  void TearDown() override;  // checks that neither the player nor the servers left a process

  // For tests about the first moments (call it in the constructor): SetUp() then returns as
  // soon as the window is up.
  void SkipAwaitReady() { await_ready_ = false; }
  // For tests of what the Windows build cannot have (call it in the constructor): SetUp()
  // skips the test there, giving `reason`, before anything starts.
  void NotOnWindows(std::string reason) { not_on_windows_ = std::move(reason); }
  // For tests on another screen (call it in the constructor): its size, and the DPI its
  // desktop says it has: Xft.dpi in the X resources (as xrdb loads them at a desktop's login),
  // or Windows' own setting for the Windows build.
  void UseScreen(int width, int height, int dpi = kLayoutDpi);
  // Waits until the window has the keyboard focus and the show is past loading.
  void AwaitReady();

  // What a viewer does.
  void Press(char character);  // types it
  void Type(const std::string& characters);  // types them one after another, at once
  void PressEscape();
  void MoveTo(int x, int y);  // the pointer to pixel (x, y) of the slide area
  void Click();
  void DoubleClick();  // two clicks 80 ms apart
  void TwoClicks(milliseconds gap);
  void CloseFromFrame();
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
  Image CaptureSlideArea();  // the whole visible slide area, 1018 x 736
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

  // How the player ends: false (with a test failure) if it still runs after `timeout`.
  bool Quits(milliseconds timeout, ExitStatus* status);
  bool Running() { return player_.process().Running(); }

  Display* display() const { return server_.display(); }

  XServer server_;
  Player player_{server_};

 private:
  bool await_ready_ = true;
  std::string not_on_windows_;  // why the test cannot run against the Windows build
  std::string resources_;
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
