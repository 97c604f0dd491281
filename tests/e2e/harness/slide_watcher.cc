#include "harness/slide_watcher.h"

#include "harness/capture.h"

namespace e2e {

SlideWatcher::SlideWatcher(Display* display, Window window, const SlideMatcher& matcher)
    : display_(display), window_(window), matcher_(matcher) {}

int SlideWatcher::Shown() {
  Image shot;
  if (!CaptureWindow(display_, window_, matcher_.region(), &shot)) return kGone;
  return matcher_.Identify(shot);
}

std::vector<Sighting> SlideWatcher::Record(std::chrono::milliseconds period) {
  return RecordUntil(period, [](int) { return false; });
}

std::vector<Sighting> SlideWatcher::RecordUntil(std::chrono::milliseconds timeout,
                                                const std::function<bool(int)>& done) {
  std::vector<Sighting> seen;
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    const Clock::time_point now = Clock::now();
    const int slide = Shown();
    if (seen.empty() || seen.back().slide != slide) seen.push_back(Sighting{now, slide});
    if (done(slide) || now >= deadline) return seen;
  }
}

}  // namespace e2e
