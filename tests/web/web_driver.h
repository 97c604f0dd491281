#pragma once
// The behaviour suite's driver in a browser: the page built into the site folder, served from
// 127.0.0.1 by the test itself, opened afresh for each row in a new tab (harness/tab.h, the
// same in Chromium and in Firefox) of one headless browser for the run (TOVAN_WEB_BROWSER), at
// the run's device pixel ratio (TOVAN_WEB_RATIO: 1 where it is not set), in a view of room for
// the whole window (or of a size a row asks for). Input goes through the browser's own input
// path; the slide area is read with the tab's captures; the page's own end is its end screen
// with nothing of it running. Places of the slide area are pixels of the area at its own size,
// 1018 x 736 CSS pixels: where the page is smaller, the same place of the picture.

#include <memory>
#include <string>
#include <vector>

#include "driver.h"
#include "harness/tab.h"
#include "harness/static_server.h"

namespace web {

// The view the page opens in: room for the whole window, its title bar and slide area.
inline constexpr int kViewWidth = 1100;
inline constexpr int kViewHeight = 850;
// The slide area at the layout's own size.
inline constexpr int kAreaWidth = 1018;
inline constexpr int kAreaHeight = 736;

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

// The run's browser ("chromium" where TOVAN_WEB_BROWSER does not say "firefox") and device
// pixel ratio, and the server of the site.
const std::string& BrowserName();
double Ratio();
StaticServer& Server();

class WebDriver : public e2e::Driver {
 public:
  // For a row in a view of another size (before Launch()).
  void UseView(int width, int height) { view_width_ = width, view_height_ = height; }

  bool Launch(std::string* err) override;
  bool AwaitReady(std::string* err) override;
  bool Type(char character, std::string* err) override;
  bool Press(e2e::Key key, std::string* err) override;
  bool MoveTo(int x, int y, std::string* err) override;
  bool PointerOut(std::string* err) override;
  bool Click(std::string* err) override;
  bool TwoClicks(milliseconds gap, std::string* err) override;
  bool CanClose() const override { return false; }  // a page has no frame
  bool Close(std::string* err) override;
  e2e::SlideWatcher& watcher() override { return *watcher_; }
  bool CaptureDevicePixels(e2e::Image* image, std::string* err) override;
  double DevicePixelsPerPixel() override { return Ratio() * area_.width / kAreaWidth; }
  const e2e::Image& Reference(int slot) override;
  int PicturesPut() override { return page_->PicturesPut(); }
  std::vector<int> FirstSlidesPut() override;
  bool WaitForEnd(milliseconds timeout, std::string* how) override;
  bool Running() override { return !Ended(); }
  std::string ErrorOutput() override;
  bool EndAndCheckNothingLeft(std::string* what) override;
  bool Rescaled() const override { return Ratio() != 1; }
  std::string Name() const override;

  Tab& page() { return *page_; }
  Box SlideArea() const { return area_; }  // the canvas's box on the page, CSS pixels
  void PressKey(const Key& key) { page_->Type(key); }

 private:
  bool Ended();  // the slide area says the show has ended, and how to start it again
  // What is wrong with the page after its end, if anything: a slide still shown, no words,
  // something of the program still running, keys kept from the browser.
  std::string WhatRunsOnAfterTheEnd();

  int view_width_ = kViewWidth;
  int view_height_ = kViewHeight;
  std::unique_ptr<Tab> page_;
  Box area_;
  double pointer_x_ = 0;  // where the mouse is, CSS pixels of the view
  double pointer_y_ = 0;
  std::unique_ptr<e2e::SlideWatcher> watcher_;
  std::vector<int> kept_;  // the slides of the pictures the hook kept, told apart so far
};

}  // namespace web
