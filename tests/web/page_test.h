#pragma once
// The fixture of the browser tests: the page built into the site folder, served from 127.0.0.1
// by the test itself, opened afresh for each test in a new tab of one headless browser, the
// one this run is for (TOVAN_WEB_BROWSER: chromium where it is not set, or firefox), at the
// device pixel ratio this run is for (TOVAN_WEB_RATIO: 1 where it is not set). The rows know
// the tab only as a `Tab` (harness/tab.h), whichever browser it is in. What a viewer does and
// sees is the end-to-end tests' viewer (tests/e2e/viewer.h), with the page's own ways to
// type, point and capture; slides are named by slot, 0 .. 23.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "harness/slide_watcher.h"
#include "harness/static_server.h"
#include "harness/tab.h"
#include "reference_slides.h"
#include "viewer.h"

namespace web {

using e2e::kBlank;
using e2e::kChangeTimeout;
using e2e::kStoppedPeriod;
using e2e::kUnknown;
using e2e::ShowState;
using e2e::Sighting;
using e2e::Slot;
using e2e::SlidesOf;
using e2e::Steps;
using e2e::StepsOf;

inline constexpr milliseconds kEndTimeout{3000};

// The slide area at the layout's own size, and the slides.
inline constexpr int kAreaWidth = 1018;
inline constexpr int kAreaHeight = 736;
inline constexpr int kSlides = 24;

// The view the page opens in: room for the whole window, its title bar and slide area.
inline constexpr int kViewWidth = 1100;
inline constexpr int kViewHeight = 850;

// The exact caption, every blank counted.
inline const std::string kCaption = std::string("Tovan") + std::string(3, ' ') +
                                    "ShortStroke(Bore:100,Stroke:38)ForHighRevs" + std::string(4, ' ') +
                                    "No detailed design, just the general idea" + std::string(16, ' ') +
                                    "Use: SpaceBar + - / * mouse , ." + std::string(6, ' ') + "ESC to Quit";

// The keys, as a US keyboard gives them.
inline const Key kPlus{"+", "Equal", 187, "+", true};
inline const Key kComma{",", "Comma", 188, ","};
inline const Key kMinus{"-", "Minus", 189, "-"};
inline const Key kStar{"*", "Digit8", 56, "*", true};
inline const Key kSpace{" ", "Space", 32, " "};
inline const Key kDot{".", "Period", 190, "."};
inline const Key kSlash{"/", "Slash", 191, "/"};
inline const Key kLetterA{"a", "KeyA", 65, "a"};
inline const Key kDigit7{"7", "Digit7", 55, "7"};
inline const Key kEquals{"=", "Equal", 187, "="};
inline const Key kEscape{"Escape", "Escape", 27, ""};
inline const Key kKeypadPlus{"+", "NumpadAdd", 107, "+", false, true};
inline const Key kKeypadMinus{"-", "NumpadSubtract", 109, "-", false, true};
inline const Key kKeypadStar{"*", "NumpadMultiply", 106, "*", false, true};
inline const Key kKeypadSlash{"/", "NumpadDivide", 111, "/", false, true};
inline const Key kKeypadDot{".", "NumpadDecimal", 110, ".", false, true};
// The keypad's "." with Num Lock off: Delete, which types nothing.
inline const Key kKeypadDelete{"Delete", "NumpadDecimal", 46, "", false, true};

// The run's browser ("chromium", "firefox") and device pixel ratio, and the server of the site.
const std::string& BrowserName();
double Ratio();
StaticServer& Server();

class PageTest : public testing::Test, public e2e::Viewer {
 protected:
  void SetUp() override;     // the page in a new tab of kViewWidth x kViewHeight, its show begun
  void TearDown() override;  // no console error, no exception, in the page

  // For a test of the page in a view of another size (call it in the constructor).
  void UseView(int width, int height) { view_width_ = width, view_height_ = height; }

  // What a viewer does. Places are pixels of the slide area as the page shows it at its own
  // size, 1018 x 736 CSS pixels: where the page is smaller, the same place of the picture.
  void Press(char character) override;  // on the main keyboard
  void MoveTo(int x, int y) override;
  void Click() override;
  void PressKey(const Key& key);
  void TypeKeys(const std::vector<Key>& keys);  // one after another, at once
  void DoubleClick();  // two clicks 80 ms apart

  // What a viewer sees.
  Box SlideArea() const { return area_; }       // the canvas's box on the page, CSS pixels
  e2e::Image CaptureSlideArea();                // at the slide area's own size, 1018 x 736
  e2e::Image CaptureDevicePixels();             // the canvas's every device pixel
  // Waits until the slide area says the show has ended and that reloading the page starts it
  // again (its label, which is its words); false (with a failure) if it does not within
  // `timeout`.
  bool WaitForEnd(milliseconds timeout = kEndTimeout);
  // After the end: the slide area shows no slide, nothing of the program runs (no timer, no
  // animation frame, no message, the main thread all but idle), and keys reach the page as
  // they would any page, none kept from the browser.
  void ExpectEndedAndIdle();

  std::unique_ptr<Tab> page_;
  std::vector<int> opening_;  // what the page showed as it opened, up to its first slide
  std::vector<int> loading_;  // what it showed from then on while loading, up to the first cycle's

 private:
  e2e::SlideWatcher& watcher() override { return *watcher_; }

  int view_width_ = kViewWidth;
  int view_height_ = kViewHeight;
  Box area_;
  double pointer_x_ = 0;  // where the mouse is, CSS pixels of the view
  double pointer_y_ = 0;
  std::unique_ptr<e2e::SlideWatcher> watcher_;
};

}  // namespace web
