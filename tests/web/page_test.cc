#include "page_test.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace web {
namespace {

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
    // The browser's first capture takes a while: made here, not in a test's first moments.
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

// The keys of the main keyboard that the viewer's scripts type, by the character they type.
const Key* KeyTyping(char character) {
  static const Key* const kKeys[] = {&kPlus, &kComma, &kMinus, &kStar, &kSpace, &kDot, &kSlash,
                                     &kLetterA, &kDigit7, &kEquals};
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

void PageTest::SetUp() {
  page_ = Session::current->browser_->OpenTab(view_width_, view_height_, Ratio());
  page_->Navigate(Server().url());
  area_ = page_->BoxOf("#canvas");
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
  opening_ = SlidesOf(watcher_->RecordUntil(milliseconds(10000), [](int slide) { return slide >= 0; }));
  ASSERT_GE(opening_.back(), 0) << "no slide on the page within 10 s";
  // The rows act on the show, which begins once the slides are loaded, as the first cycle
  // shows slide 2: what a key or a move does while they load, the start-up undoes, as on a
  // desktop (where loading takes no time a viewer could act in).
  loading_ = WaitUntilShown(1, milliseconds(10000));
  ASSERT_EQ(loading_.back(), 1) << "the first cycle did not show slide 2 within 10 s of slide 1";
}

void PageTest::TearDown() {
  if (page_ == nullptr) return;
  EXPECT_EQ(page_->Errors(), std::vector<std::string>{}) << "the page said or threw errors";
  watcher_.reset();
  page_.reset();
}

void PageTest::Press(char character) {
  const Key* key = KeyTyping(character);
  ASSERT_NE(key, nullptr) << "no key of the table types '" << character << "'";
  page_->Type(*key);
}

void PageTest::PressKey(const Key& key) { page_->Type(key); }

void PageTest::TypeKeys(const std::vector<Key>& keys) {
  for (const Key& key : keys) PressKey(key);
}

void PageTest::MoveTo(int x, int y) {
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

e2e::Image PageTest::CaptureSlideArea() {
  return Exactly(page_->Capture(area_, kAreaWidth / area_.width), kAreaWidth, kAreaHeight);
}

e2e::Image PageTest::CaptureDevicePixels() { return page_->Capture(area_, Ratio()); }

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
  EXPECT_LT(Shown(), 0) << "the slide area still shows a slide";
  const e2e::Image area = CaptureSlideArea();
  long lit = 0;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) lit += area.Pixel(x, y)[0] + area.Pixel(x, y)[1] + area.Pixel(x, y)[2] > 384;
  }
  EXPECT_GT(lit, 100) << "the slide area shows no words";
  const Activity activity = page_->ActivityDuring(milliseconds(2000));
  EXPECT_EQ(activity.timers, 0);
  EXPECT_EQ(activity.animation_frames, 0);
  EXPECT_EQ(activity.messages, 0);
  EXPECT_LT(activity.busy_ms, 200) << "of the page's main thread in 2 s";
  const std::size_t before = page_->KeyEvents().size();
  PressKey(kPlus);
  PressKey(kKeypadMinus);
  std::this_thread::sleep_for(milliseconds(100));  // the hook reads each verdict after its handlers
  const std::vector<std::string> keys = page_->KeyEvents();
  EXPECT_EQ(std::vector<std::string>(keys.begin() + static_cast<std::ptrdiff_t>(before), keys.end()),
            (std::vector<std::string>{"keydown + 0", "keypress + 0", "keyup + 0", "keydown - 0", "keypress - 0",
                                      "keyup - 0"}));
}

}  // namespace web
