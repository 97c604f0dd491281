/*
 * Turns window captures into a record of which slide was shown when. RecordUntil() calls Shown()
 * in a loop, and Record() is the same loop with a condition that never holds. Shown() gets the
 * matcher's region from the capture callback and lets the matcher name it.
 */
#include "harness/slide_watcher.h"

#include <cmath>
#include <utility>

namespace e2e {

SlideWatcher::SlideWatcher(CaptureFunction capture, const SlideMatcher& matcher)
    : capture_(std::move(capture)), matcher_(matcher) {}

void SlideWatcher::SetScale(double across, double down) {
  across_ = across;
  down_ = down;
}

int SlideWatcher::Shown() {
  Image shot;
  const ScreenRect& region = matcher_.region();
  if (across_ == 1 && down_ == 1) {
    if (!capture_(region, &shot)) return kGone;
    return matcher_.Identify(shot);
  }
  // The device pixel where picture pixel `at` starts, as Image::Unscaled counts them.
  const auto device = [](int at, double scale) { return static_cast<int>(std::ceil(at * scale - 0.5)); };
  const int top = device(region.y, down_);
  // The size is the difference of two rounded edges, as rounding it by itself could miss or add a
  // row: at scale 1.5, y 6 and height 84 give rows 9 to 134.
  const ScreenRect part{device(region.x, across_), top,
                        device(region.x + region.width, across_) - device(region.x, across_),
                        device(region.y + region.height, down_) - top};
  if (!capture_(part, &shot)) return kGone;
  return matcher_.Identify(shot.Unscaled(across_, down_, region.width, region.height, region.y));
}

std::vector<Sighting> SlideWatcher::Record(std::chrono::milliseconds period) {
  return RecordUntil(period, [](int) { return false; });
}

std::vector<Sighting> SlideWatcher::RecordUntil(std::chrono::milliseconds timeout,
                                                const std::function<bool(int)>& done) {
  std::vector<Sighting> seen;
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    // Read before the capture, so even a zero timeout gives one sighting.
    const Clock::time_point now = Clock::now();
    const int slide = Shown();
    if (seen.empty() || seen.back().slide != slide) seen.push_back(Sighting{now, slide});
    if (done(slide) || now >= deadline) return seen;
  }
}

}  // namespace e2e
