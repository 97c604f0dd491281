#include "page_test.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace web {
namespace {

// One browser and one server for the whole run.
class Session : public testing::Environment {
 public:
  void SetUp() override {
    char profile[] = "/tmp/tovan-web-test-XXXXXX";
    if (mkdtemp(profile) == nullptr) throw std::runtime_error("cannot make a browser profile folder");
    profile_ = profile;
    server_ = std::make_unique<StaticServer>(TOVAN_WEB_SITE);
    browser_ = std::make_unique<Chromium>(TOVAN_CHROMIUM, profile_ + "/profile", profile_ + "/chromium.log");
    slides_ = std::make_unique<Slides>(TOVAN_SLIDES);
  }
  void TearDown() override {
    browser_.reset();
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(profile_, ignored);
  }

  static Session* current;
  std::string profile_;
  std::unique_ptr<StaticServer> server_;
  std::unique_ptr<Chromium> browser_;
  std::unique_ptr<Slides> slides_;
};

Session* Session::current = static_cast<Session*>(testing::AddGlobalTestEnvironment(new Session));

}  // namespace

double Ratio() {
  const char* ratio = std::getenv("TOVAN_WEB_RATIO");
  return ratio != nullptr && *ratio != '\0' ? std::atof(ratio) : 1;
}

Chromium& Browser() { return *Session::current->browser_; }
StaticServer& Server() { return *Session::current->server_; }
const Slides& ReferenceSlides() { return *Session::current->slides_; }

std::vector<int> SlidesOf(const std::vector<Sighting>& sightings) {
  std::vector<int> slides;
  for (const Sighting& sighting : sightings) slides.push_back(sighting.slide);
  return slides;
}

Steps StepsOf(const std::vector<Sighting>& sightings) {
  Steps steps;
  for (std::size_t i = 1; i < sightings.size(); ++i) {
    if (sightings[i].slide < 0 || sightings[i - 1].slide < 0) continue;
    const int forward = Slot(sightings[i].slide - sightings[i - 1].slide);
    if (forward == 0) continue;
    if (forward < kSlides / 2) {
      ++steps.forward;
      steps.slides += forward;
    } else {
      ++steps.backward;
      steps.slides -= kSlides - forward;
    }
  }
  return steps;
}

void PageTest::SetUp() {
  page_ = std::make_unique<Page>(Browser(), view_width_, view_height_, Ratio());
  page_->Navigate(Server().url());
  area_ = page_->BoxOf("#canvas");
  if (await_slide_one_) {
    const std::vector<int> seen = WaitUntilShown(0, milliseconds(10000));
    ASSERT_EQ(seen.back(), 0) << "the page did not open on slide 1";
  }
}

void PageTest::TearDown() {
  if (page_ == nullptr) return;
  EXPECT_EQ(page_->Errors(), std::vector<std::string>{}) << "the page said or threw errors";
  page_.reset();
}

void PageTest::Press(const Key& key) { page_->Type(key); }

void PageTest::Type(const std::vector<Key>& keys) {
  for (const Key& key : keys) Press(key);
}

void PageTest::MoveTo(double x, double y) {
  pointer_x_ = area_.x + x * area_.width / kAreaWidth;
  pointer_y_ = area_.y + y * area_.height / kAreaHeight;
  page_->MoveMouse(pointer_x_, pointer_y_);
}

void PageTest::Click() { page_->Click(pointer_x_, pointer_y_, 1); }

void PageTest::DoubleClick() {
  page_->Click(pointer_x_, pointer_y_, 1);
  std::this_thread::sleep_for(milliseconds(80));
  page_->Click(pointer_x_, pointer_y_, 2);
}

int PageTest::Enter(ShowState state) {
  const int shown = WaitForChange();
  switch (state) {
    case ShowState::kStartUp:
      return shown;
    case ShowState::kStopped:
      Press(kStar);
      WaitUntilShown(Slot(shown + 1));
      return Slot(shown + 1);
    case ShowState::kForward:
      Press(kPlus);
      WaitUntilShown(Slot(shown + 2));
      return Slot(shown + 2);
    case ShowState::kBackward:
      Press(kMinus);
      WaitUntilShown(Slot(shown - 2));
      return Slot(shown - 2);
  }
  return kUnknown;
}

int PageTest::EnterScrubMode() {
  MoveTo(500, 300);
  WaitForChange();
  Click();
  MoveTo(500, 310);
  return SettledSlide(milliseconds(400));
}

Box PageTest::SlideArea() { return area_; }

Image PageTest::CaptureSlideArea() { return page_->Capture(area_, kAreaWidth / area_.width); }

Image PageTest::CaptureDevicePixels() { return page_->Capture(area_, Ratio()); }

int PageTest::Shown() {
  // The band of rows the slides are told apart by, at the slide area's own size.
  const double scale = kAreaWidth / area_.width;
  const Box band{area_.x, area_.y + ReferenceSlides().band_top() / scale, area_.width, kBandRows / scale};
  Image shot = page_->Capture(band, scale);
  if (shot.height != kBandRows && shot.width == kAreaWidth && shot.height > 0) {
    shot.rgb.resize(static_cast<std::size_t>(kAreaWidth) * kBandRows * 3);  // a row more or less of rounding
    for (int y = shot.height; y < kBandRows; ++y) std::copy_n(shot.Pixel(0, shot.height - 1), kAreaWidth * 3, shot.Pixel(0, y));
    shot.height = kBandRows;
  }
  return ReferenceSlides().Identify(shot);
}

std::vector<Sighting> PageTest::RecordUntil(milliseconds timeout, const std::function<bool(int)>& done) {
  std::vector<Sighting> seen;
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const int slide = Shown();
    const auto now = Clock::now();
    if (seen.empty() || seen.back().slide != slide) seen.push_back({now, slide});
    if (done(slide) || now >= deadline) return seen;
  }
}

int PageTest::WaitForChange(milliseconds timeout) {
  const int from = Shown();
  const std::vector<Sighting> seen = RecordUntil(timeout, [from](int slide) { return slide != from; });
  if (seen.back().slide == from) {
    ADD_FAILURE() << "the slide on screen (" << from << ") did not change within " << timeout.count() << " ms";
    return kUnknown;
  }
  return seen.back().slide;
}

std::vector<int> PageTest::WaitUntilShown(int slide, milliseconds timeout) {
  const std::vector<int> seen = SlidesOf(RecordUntil(timeout, [slide](int shown) { return shown == slide; }));
  if (seen.back() != slide) {
    ADD_FAILURE() << "slide " << slide << " did not come on screen within " << timeout.count()
                  << " ms; seen: " << testing::PrintToString(seen);
  }
  return seen;
}

std::vector<int> PageTest::WatchChanges(int count, milliseconds timeout) {
  int changes = -1;  // the first sighting is no change
  int last = kUnknown;
  return SlidesOf(RecordUntil(timeout, [&](int shown) {
    if (changes < 0 || shown != last) ++changes;
    last = shown;
    return changes >= count;
  }));
}

std::vector<int> PageTest::Watch(milliseconds period) { return SlidesOf(WatchTimed(period)); }

std::vector<Sighting> PageTest::WatchTimed(milliseconds period) {
  return RecordUntil(period, [](int) { return false; });
}

int PageTest::SettledSlide(milliseconds quiet, milliseconds timeout) {
  int last = kUnknown;
  auto since = Clock::now();
  const std::vector<Sighting> seen = RecordUntil(timeout, [&](int shown) {
    const auto now = Clock::now();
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

bool PageTest::WaitForEnd(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const Json label = page_->Evaluate("document.getElementById('canvas').getAttribute('aria-label')");
    // That the show has ended, and how to start it again.
    if (label.is_string() && label.get<std::string>().find("ended") != std::string::npos &&
        label.get<std::string>().find("Reload") != std::string::npos) {
      return true;
    }
    if (Clock::now() >= deadline) {
      ADD_FAILURE() << "the slide area did not say the show has ended within " << timeout.count() << " ms";
      return false;
    }
    std::this_thread::sleep_for(milliseconds(20));
  }
}

void PageTest::ExpectEndedAndIdle() {
  const Image area = CaptureSlideArea();
  EXPECT_LT(ReferenceSlides().IdentifyArea(area), 0) << "the slide area still shows a slide";
  const long lit = std::count_if(area.rgb.begin(), area.rgb.end(), [](std::uint8_t c) { return c > 128; });
  EXPECT_GT(lit, 100) << "the slide area shows no words";
  const Activity activity = page_->ActivityDuring(milliseconds(2000));
  EXPECT_EQ(activity.timers, 0);
  EXPECT_EQ(activity.animation_frames, 0);
  EXPECT_EQ(activity.messages, 0);
  EXPECT_LT(activity.busy_ms, 200) << "of the page's main thread in 2 s";
  const std::size_t before = page_->KeyEvents().size();
  Press(kPlus);
  Press(kKeypadMinus);
  std::this_thread::sleep_for(milliseconds(100));  // the hook reads each verdict after its handlers
  const std::vector<std::string> keys = page_->KeyEvents();
  EXPECT_EQ(std::vector<std::string>(keys.begin() + static_cast<std::ptrdiff_t>(before), keys.end()),
            (std::vector<std::string>{"keydown + 0", "keypress + 0", "keyup + 0", "keydown - 0", "keypress - 0",
                                      "keyup - 0"}));
}

}  // namespace web
