#pragma once
// One browser tab, driven as a person would, whichever browser it is in: a view of some size
// and density, real key and mouse input through the browser's own input path, and captures of
// what the tab shows. Each browser supplies its own (`ChromiumTab` over DevTools,
// `FirefoxTab` over WebDriver BiDi); the rows know only this. Every tab runs the same hook
// (`kPageHook`) before the page's own scripts, so that what the hook counts means the same in
// every browser. Every call waits for the browser's answer and throws where the browser has
// gone, refuses or does not answer in time; none of them waits on the page's own pace.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "harness/image.h"  // the end-to-end tests' pictures
#include "harness/screen_rect.h"

namespace web {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A key as a US keyboard gives it: its key and code as the page sees them, the Windows key
// code a browser gives it, the text it types, if any, whether Shift is held for it and
// whether it is on the keypad.
struct Key {
  const char* key;
  const char* code;
  int key_code;
  const char* text;  // "" for a key that types nothing
  bool shift = false;
  bool keypad = false;
};

// A rectangle in the page's CSS pixels.
struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};

// What the page did over a while: its main thread's busy time, and the timers, animation
// frames and messages it asked for (as the hook counts them).
struct Activity {
  double busy_ms = 0;
  int timers = 0;
  int animation_frames = 0;
  int messages = 0;
};

// Set before the page's own scripts run, in every document of a tab: counts the timers,
// animation frames and messages the page asks for and the pictures it puts on its canvases,
// keeps copies of the first 4 of those pictures, and keeps every key event the window
// receives with whether a handler prevented its default. A script that runs as it is
// evaluated (a statement, not a function).
extern const char* const kPageHook;

class Tab {
 public:
  virtual ~Tab() = default;  // closes the tab
  Tab(const Tab&) = delete;
  Tab& operator=(const Tab&) = delete;

  // Loads `url` and waits for the page's load event.
  virtual void Navigate(const std::string& url) = 0;

  // The value of a JavaScript expression, evaluated in the page's own global scope (awaited
  // where it is a promise), as JSON would carry it: null for undefined; throws on an
  // exception.
  virtual Json Evaluate(const std::string& expression) = 0;

  // What the tab shows of `box` (CSS pixels of the view), `scale` pixels of the capture for
  // each CSS pixel: at the view's device pixel ratio, its device pixels themselves; at another
  // scale, those resampled (whole blocks of one colour stay that colour). The capture may be a
  // pixel short or over on a side where box x scale is no whole number.
  virtual e2e::Image Capture(const Box& box, double scale) = 0;

  // Types `key`: pressed and released, Shift held where the key takes it (as a modifier of
  // the key's events, or, where the browser takes keys only as a person presses them, Shift
  // pressed before and released after).
  virtual void Type(const Key& key) = 0;
  // The mouse: moved to (x, y) of the view, CSS pixels; its left button pressed and released
  // there, as the click_count-th click of a series (where the browser counts a person's
  // clicks into series itself, by their times, it counts these so instead).
  virtual void MoveMouse(double x, double y) = 0;
  virtual void Click(double x, double y, int click_count = 1) = 0;

  // The URL of every request the page made since it loaded, and every message it wrote to
  // its console at error level or threw, one line each.
  virtual std::vector<std::string> Requests() = 0;
  virtual std::vector<std::string> Errors() = 0;

  // The bounding box of the element `selector`.
  Box BoxOf(const std::string& selector);

  // The page's activity over the next `period`.
  Activity ActivityDuring(milliseconds period);

  // How many pictures the page has put on its canvases since it loaded (putImageData, as
  // counted by the hook): one a frame it draws.
  int PicturesPut();
  // How many of the first pictures put the hook kept (up to 4), and `part` of the one at
  // `index`, taking every `step`-th pixel of its rows and columns (the page's device pixels a
  // pixel of the slide area).
  int PicturesKept();
  e2e::Image KeptPicture(int index, const e2e::ScreenRect& part, int step);

  // Every key event the page's window received since it loaded, as "type key prevented"
  // (prevented: 1 where a handler kept the browser's default from it). Shift, pressed on its
  // own around the keys that take it, is left out: what is judged is the keys typed.
  std::vector<std::string> KeyEvents();

 protected:
  Tab() = default;

  // The main thread's busy time of the process that runs the page, seconds since some fixed
  // moment (only differences mean anything), as the browser lets it be measured.
  virtual double MainThreadBusySeconds() = 0;
};

// A browser started for a run, in which tabs are opened. Ended with its processes when
// destroyed (its tabs first).
class Browser {
 public:
  virtual ~Browser() = default;
  Browser(const Browser&) = delete;
  Browser& operator=(const Browser&) = delete;

  // A new tab, `width` x `height` CSS pixels at `device_pixel_ratio`, with the hook set.
  virtual std::unique_ptr<Tab> OpenTab(int width, int height, double device_pixel_ratio) = 0;

 protected:
  Browser() = default;
};

// Debian's browser `name` ("chromium" or "firefox"), started as `program` with a fresh profile
// in `profile_dir` (made and removed by the caller), its own output going to `log_path`.
// Throws on another name, or where it cannot be started.
std::unique_ptr<Browser> StartBrowser(const std::string& name, const std::string& program,
                                      const std::string& profile_dir, const std::string& log_path);

}  // namespace web
