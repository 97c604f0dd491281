#include "web_driver.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "harness/jfif.h"
#include "harness/wait_until.h"
#include "reference_slides.h"

namespace web {
namespace {

using e2e::Clock;

// The page has loaded its slides and shown its first cycle's slide within this, on a loaded
// machine.
constexpr milliseconds kReadyTimeout{20000};

// One browser and one server for the whole run.
class Session : public testing::Environment {
 public:
  void SetUp() override {
    char folder[] = "/tmp/tovan-web-test-XXXXXX";
    if (mkdtemp(folder) == nullptr) throw std::runtime_error("cannot make a browser profile folder");
    folder_ = folder;
    server_ = std::make_unique<StaticServer>(TOVAN_WEB_SITE);
    const std::string& name = BrowserName();
    const char* program = name == "firefox" ? TOVAN_FIREFOX : TOVAN_CHROMIUM;
    if (*program == '\0') throw std::runtime_error("the build found no " + name + " (scripts/install-deps.sh test)");
    browser_ = StartBrowser(name, program, folder_ + "/profile", folder_ + "/" + name + ".log");
    // The browser's first capture takes a while: made here, not in a row's first moments.
    browser_->OpenTab(100, 100, 1)->Capture(Box{0, 0, 10, 10}, 1);
  }
  void TearDown() override {
    browser_.reset();
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  static Session* current;
  std::string folder_;
  std::unique_ptr<StaticServer> server_;
  std::unique_ptr<Browser> browser_;
};

Session* Session::current = static_cast<Session*>(testing::AddGlobalTestEnvironment(new Session));

// The keys of the main keyboard that the suite types, by the character they type.
const Key* KeyTyping(char character) {
  static const Key* const kKeys[] = {&kPlus, &kComma, &kMinus,   &kStar,   &kSpace,
                                     &kDot,  &kSlash, &kLetterA, &kDigit7, &kEquals};
  for (const Key* key : kKeys) {
    if (key->text[0] == character && key->text[1] == '\0') return key;
  }
  return nullptr;
}

// `image` made exactly `width` x `height`, the browser's rounding of a scaled capture undone:
// a missing last row or column repeated, an extra one dropped.
e2e::Image Exactly(const e2e::Image& image, int width, int height) {
  if (image.width == width && image.height == height) return image;
  e2e::Image exact(width, height);
  if (image.width == 0 || image.height == 0) return exact;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::memcpy(exact.Pixel(x, y), image.Pixel(std::min(x, image.width - 1), std::min(y, image.height - 1)), 4);
    }
  }
  return exact;
}

}  // namespace

const std::string& BrowserName() {
  static const std::string name = [] {
    const char* name = std::getenv("TOVAN_WEB_BROWSER");
    return std::string(name != nullptr && *name != '\0' ? name : "chromium");
  }();
  return name;
}

double Ratio() {
  const char* ratio = std::getenv("TOVAN_WEB_RATIO");
  return ratio != nullptr && *ratio != '\0' ? std::atof(ratio) : 1;
}

StaticServer& Server() { return *Session::current->server_; }

bool WebDriver::Launch(std::string* err) {
  page_ = Session::current->browser_->OpenTab(view_width_, view_height_, Ratio());
  page_->Navigate(Server().url());
  area_ = page_->BoxOf("#canvas");
  if (area_.width <= 0) {
    *err = "the page has no slide area";
    return false;
  }
  // The page's capture gives a part of the slide area at the area's own size, whatever its
  // density and its box on the page: the browser scales it.
  watcher_ = std::make_unique<e2e::SlideWatcher>(
      [this](const e2e::ScreenRect& part, e2e::Image* image) {
        const double css = area_.width / kAreaWidth;  // CSS pixels a pixel of the area
        const Box box{area_.x + part.x * css, area_.y + part.y * css, part.width * css, part.height * css};
        *image = Exactly(page_->Capture(box, 1 / css), part.width, part.height);
        return image->width > 0;
      },
      e2e::ReferenceMatcher());
  return true;
}

// Past loading once the page has put its first cycle's slide (slide 2) on its canvas, as the
// hook kept it: the page loads and decodes in its own time, and captures, which a loaded
// machine slows, could miss the moment by seconds.
bool WebDriver::AwaitReady(std::string* err) {
  const bool ready = e2e::WaitUntil(kReadyTimeout, [&] {
    const std::vector<int> kept = FirstSlidesPut();
    return std::find(kept.begin(), kept.end(), 1) != kept.end() || page_->PicturesPut() > 4;
  });
  const std::vector<int> kept = FirstSlidesPut();
  if (!ready || std::find(kept.begin(), kept.end(), 1) == kept.end()) {
    *err = "the page did not put slide 2 on its canvas within " + std::to_string(kReadyTimeout.count()) +
           " ms; its first pictures: " + testing::PrintToString(kept);
    return false;
  }
  return true;
}

std::vector<int> WebDriver::FirstSlidesPut() {
  const e2e::ScreenRect band = e2e::ReferenceMatcher().region();
  for (int i = static_cast<int>(kept_.size()); i < page_->PicturesKept(); ++i) {
    kept_.push_back(e2e::ReferenceMatcher().Identify(page_->KeptPicture(i, band, static_cast<int>(Ratio()))));
  }
  return kept_;
}

bool WebDriver::Type(char character, std::string* err) {
  const Key* key = KeyTyping(character);
  if (key == nullptr) {
    *err = std::string("no key of the table types '") + character + "'";
    return false;
  }
  page_->Type(*key);
  return true;
}

bool WebDriver::Press(e2e::Key key, std::string*) {
  switch (key) {
    case e2e::Key::kEscape:
      page_->Type(kEscape);
      break;
    case e2e::Key::kKeypadPlus:
      page_->Type(kKeypadPlus);
      break;
    case e2e::Key::kKeypadMinus:
      page_->Type(kKeypadMinus);
      break;
    case e2e::Key::kKeypadStar:
      page_->Type(kKeypadStar);
      break;
    case e2e::Key::kKeypadSlash:
      page_->Type(kKeypadSlash);
      break;
    case e2e::Key::kKeypadDot:
      page_->Type(kKeypadDot);
      break;
    case e2e::Key::kKeypadDelete:
      page_->Type(kKeypadDelete);
      break;
  }
  return true;
}

bool WebDriver::MoveTo(int x, int y, std::string*) {
  pointer_x_ = area_.x + x * area_.width / kAreaWidth;
  pointer_y_ = area_.y + y * area_.height / kAreaHeight;
  page_->MoveMouse(pointer_x_, pointer_y_);
  return true;
}

bool WebDriver::PointerOut(std::string*) {
  pointer_x_ = view_width_ - 1;
  pointer_y_ = view_height_ - 1;
  page_->MoveMouse(pointer_x_, pointer_y_);
  return true;
}

bool WebDriver::Click(std::string*) {
  page_->Click(pointer_x_, pointer_y_, 1);
  return true;
}

// Where the browser is told each click's number in its series (Chromium's protocol), it is
// numbered as the platform does: a second press within the double-click time (500 ms, a Linux
// desktop's default) is the series' second. Firefox counts them itself, from their times.
bool WebDriver::TwoClicks(milliseconds gap, std::string*) {
  const auto first = Clock::now();
  page_->Click(pointer_x_, pointer_y_, 1);
  std::this_thread::sleep_until(first + gap);
  page_->Click(pointer_x_, pointer_y_, gap < milliseconds(500) ? 2 : 1);
  return true;
}

bool WebDriver::Close(std::string* err) {
  *err = "a page has no frame to close it by";
  return false;
}

bool WebDriver::CaptureDevicePixels(e2e::Image* image, std::string* err) {
  *image = page_->Capture(area_, Ratio());
  if (image->width > 0) return true;
  *err = "cannot capture the slide area";
  return false;
}

// The slides' JPEG files decoded here with libjpeg alone, as JFIF defines their pixels.
const e2e::Image& WebDriver::Reference(int slot) {
  static std::map<int, e2e::Image> decoded;
  auto found = decoded.find(slot);
  if (found == decoded.end()) {
    const std::string name = (slot < 9 ? "/0" : "/") + std::to_string(slot + 1) + ".jpg";
    found = decoded.emplace(slot, DecodeJfif(TOVAN_SLIDES + name)).first;
  }
  return found->second;
}

bool WebDriver::Ended() {
  const Json label = page_->Evaluate("document.getElementById('canvas').getAttribute('aria-label')");
  return label.is_string() && label.get<std::string>().find("ended") != std::string::npos &&
         label.get<std::string>().find("Reload") != std::string::npos;
}

bool WebDriver::WaitForEnd(milliseconds timeout, std::string* how) {
  if (!e2e::WaitUntil(timeout, [&] { return Ended(); })) return false;
  *how = WhatRunsOnAfterTheEnd();
  if (how->empty()) *how = e2e::kNormalEnd;
  return true;
}

std::string WebDriver::WhatRunsOnAfterTheEnd() {
  std::ostringstream wrong;
  if (watcher_->Shown() >= 0) wrong << "the slide area still shows a slide; ";
  e2e::Image area = Exactly(page_->Capture(area_, kAreaWidth / area_.width), kAreaWidth, kAreaHeight);
  long lit = 0;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) lit += area.Pixel(x, y)[0] + area.Pixel(x, y)[1] + area.Pixel(x, y)[2] > 384;
  }
  if (lit <= 100) wrong << "the slide area shows no words; ";
  const Activity activity = page_->ActivityDuring(milliseconds(2000));
  if (activity.timers != 0 || activity.animation_frames != 0 || activity.messages != 0 || activity.busy_ms >= 200) {
    wrong << "in 2 s after the end the page asked for " << activity.timers << " timers, " << activity.animation_frames
          << " animation frames, " << activity.messages << " messages, its main thread busy " << activity.busy_ms
          << " ms; ";
  }
  // Keys reach the page as they would any page, none kept from the browser.
  const std::size_t before = page_->KeyEvents().size();
  page_->Type(kPlus);
  page_->Type(kKeypadMinus);
  std::this_thread::sleep_for(milliseconds(100));  // the hook reads each verdict after its handlers
  const std::vector<std::string> keys = page_->KeyEvents();
  const std::vector<std::string> after(keys.begin() + static_cast<std::ptrdiff_t>(before), keys.end());
  const std::vector<std::string> expected{"keydown + 0", "keypress + 0", "keyup + 0",
                                          "keydown - 0", "keypress - 0", "keyup - 0"};
  if (after != expected) wrong << "keys after the end reached the page as " << testing::PrintToString(after) << "; ";
  return wrong.str();
}

std::string WebDriver::ErrorOutput() {
  if (page_ == nullptr) return "";
  std::string errors;
  for (const std::string& line : page_->Errors()) errors += line + "\n";
  return errors;
}

bool WebDriver::EndAndCheckNothingLeft(std::string*) {
  watcher_.reset();
  page_.reset();  // closes the tab
  return true;
}

std::string WebDriver::Name() const {
  std::ostringstream name;
  name << (BrowserName() == "firefox" ? "Firefox" : "Chromium") << " at device pixel ratio " << Ratio();
  return name.str();
}

}  // namespace web

namespace e2e {

std::unique_ptr<Driver> MakeDriver() { return std::make_unique<web::WebDriver>(); }

}  // namespace e2e
