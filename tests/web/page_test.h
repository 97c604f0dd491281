#pragma once
// The fixture of the browser tests: the page built into the site folder, served from 127.0.0.1
// by the test itself, opened afresh for each test in a new tab of one headless Chromium, at
// the device pixel ratio this run is for (TOVAN_WEB_RATIO: 1 where it is not set), with
// helpers named for what a viewer does and sees. As in the end-to-end tests, slides are named
// by slot, 0 .. 23 (slot 0 is slide 1), and timing checks allow for a loaded two-core
// machine: order and rough pace, never tight intervals.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "harness/page.h"
#include "harness/slides.h"
#include "harness/static_server.h"

namespace web {

// At start one cycle lasts a second; these allow for a busy machine.
inline constexpr milliseconds kChangeTimeout{3000};
inline constexpr milliseconds kEndTimeout{3000};
// Longer than two start-up cycles: a show that has not moved for this long is stopped.
inline constexpr milliseconds kStoppedPeriod{2300};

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

// How the show is running, as the viewer put it there.
enum class ShowState {
  kStartUp,   // the forward run the player starts in
  kStopped,   // halted by "*" in the start-up run
  kForward,   // "+"
  kBackward,  // "-"
};

// A slot (or kBlank, kUnknown) and when a capture first showed it.
struct Sighting {
  Clock::time_point time;
  int slide = kUnknown;
};
std::vector<int> SlidesOf(const std::vector<Sighting>& sightings);

// The steps of a run between consecutive sightings, each read as the shorter way round the
// 24 slots: 1 .. 11 forward, -1 .. -12 backward.
struct Steps {
  int forward = 0;
  int backward = 0;
  int slides = 0;  // slides passed forward (backward ones count negatively)
};
Steps StepsOf(const std::vector<Sighting>& sightings);

// The run's device pixel ratio, its browser, the server of the site and the slides.
double Ratio();
Chromium& Browser();
StaticServer& Server();
const Slides& ReferenceSlides();

class PageTest : public testing::Test {
 protected:
  void SetUp() override;     // the page in a new tab of kViewWidth x kViewHeight, on slide 1
  void TearDown() override;  // no console error, no exception, in the page

  // For a test of the page in a view of another size (call it in the constructor).
  void UseView(int width, int height) { view_width_ = width, view_height_ = height; }
  // For a test of the first moments: SetUp() returns as soon as the page has loaded.
  void SkipAwaitSlideOne() { await_slide_one_ = false; }

  // What a viewer does. Places are pixels of the slide area as the page shows it at its own
  // size, 1018 x 736 CSS pixels: where the page is smaller, the same place of the picture.
  void Press(const Key& key);
  void Type(const std::vector<Key>& keys);  // one after another, at once
  void MoveTo(double x, double y);
  void Click();
  void DoubleClick();  // two clicks 80 ms apart
  int Enter(ShowState state);  // as PlayerTest::Enter in the end-to-end tests
  int EnterScrubMode();

  // What a viewer sees.
  Box SlideArea();           // the canvas's box on the page, CSS pixels
  Image CaptureSlideArea();  // at the slide area's own size, 1018 x 736, whatever its box
  Image CaptureDevicePixels();  // the canvas's every device pixel
  int Shown();
  int WaitForChange(milliseconds timeout = kChangeTimeout);
  std::vector<int> WaitUntilShown(int slide, milliseconds timeout = kChangeTimeout);
  std::vector<int> WatchChanges(int count, milliseconds timeout);
  std::vector<int> Watch(milliseconds period);
  std::vector<Sighting> WatchTimed(milliseconds period);
  int SettledSlide(milliseconds quiet, milliseconds timeout = kChangeTimeout);
  // Waits until the slide area says the show has ended and that reloading the page starts it
  // again (its label, which is its words); false (with a failure) if it does not within
  // `timeout`.
  bool WaitForEnd(milliseconds timeout = kEndTimeout);
  // After the end: the slide area shows no slide, nothing of the program runs (no timer, no
  // animation frame, no message, the main thread all but idle), and keys reach the page as
  // they would any page, none kept from the browser.
  void ExpectEndedAndIdle();

  std::unique_ptr<Page> page_;

 private:
  std::vector<Sighting> RecordUntil(milliseconds timeout, const std::function<bool(int)>& done);

  int view_width_ = kViewWidth;
  int view_height_ = kViewHeight;
  bool await_slide_one_ = true;
  Box area_;
  double pointer_x_ = 0;  // where the mouse is, CSS pixels of the view
  double pointer_y_ = 0;
};

}  // namespace web
