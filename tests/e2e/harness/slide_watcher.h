#pragma once
// Watches the player's window the way a viewer does: captures it again and again, names the
// slide each capture shows, and keeps the moments the slide on screen changed. It knows no
// window system: each suite hands it the way it captures the window.

#include <chrono>
#include <functional>
#include <vector>

#include "harness/image.h"
#include "harness/screen_rect.h"
#include "harness/slide_matcher.h"

namespace e2e {

using Clock = std::chrono::steady_clock;

// A slide (or kBlank, kUnknown, kGone) and the time of the first capture that showed it.
struct Sighting {
  Clock::time_point time;
  int slide = kUnknown;
};

// Captures a rectangle of the window's client area, given in the window's device pixels;
// false if the window is gone or cannot be captured.
using CaptureFunction = std::function<bool(const ScreenRect& area, Image* image)>;

class SlideWatcher {
 public:
  // Captures the part of the window that `matcher` compares. Keeps a reference to `matcher`.
  SlideWatcher(CaptureFunction capture, const SlideMatcher& matcher);

  // For a window that draws each pixel of the matcher's pictures as `across` x `down` device
  // pixels: captures the device pixels that make up the part compared, and compares them at
  // the pictures' own size.
  void SetScale(double across, double down);

  // One capture, identified; kGone if the window cannot be captured.
  int Shown();

  // Captures back to back for `period` and returns what was on screen at the start and then
  // every change, in order. The time between captures is a few milliseconds on an idle
  // machine, more under load: changes quicker than that are missed.
  std::vector<Sighting> Record(std::chrono::milliseconds period);

  // Captures until `done(slide)` holds, at most `timeout`. Returns everything seen as
  // Record() does; the last entry is the one that satisfied `done`, if any did.
  std::vector<Sighting> RecordUntil(std::chrono::milliseconds timeout, const std::function<bool(int)>& done);

 private:
  CaptureFunction capture_;
  const SlideMatcher& matcher_;
  double across_ = 1;
  double down_ = 1;
};

}  // namespace e2e
