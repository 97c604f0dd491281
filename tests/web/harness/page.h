#pragma once
// One browser tab, driven as a person would: a view of some size and density, real key and
// mouse input through the browser's own input path, and captures of what the tab shows.

#include <string>
#include <vector>

#include "harness/chromium.h"
#include "harness/image.h"  // the end-to-end tests' pictures
#include "harness/screen_rect.h"

namespace web {

// A key as the browser has it: its key and code, the Windows key code a browser gives it, and
// the text it types, if any.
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
// frames and messages it asked for (counted by a hook set before the page's own scripts run,
// which also counts the pictures it puts on a canvas and keeps the key events it receives).
struct Activity {
  double busy_ms = 0;
  int timers = 0;
  int animation_frames = 0;
  int messages = 0;
};

class Page {
 public:
  // A new tab of `browser`, `width` x `height` CSS pixels at `device_pixel_ratio`.
  Page(Chromium& browser, int width, int height, double device_pixel_ratio);
  ~Page();  // closes the tab
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // Loads `url` and waits for the page's load event.
  void Navigate(const std::string& url);

  // The value of a JavaScript expression (awaited where it is a promise); throws on an
  // exception.
  Json Evaluate(const std::string& expression);

  // The bounding box of the element `selector`.
  Box BoxOf(const std::string& selector);

  // What the tab shows of `box`, `scale` device pixels of the capture for each CSS pixel
  // (the view's own device pixels at its device pixel ratio).
  e2e::Image Capture(const Box& box, double scale);

  // Types `key`: pressed and released.
  void Type(const Key& key);
  // The mouse: moved to (x, y) of the view, CSS pixels; its left button pressed and released
  // there, as the click-th click of a series.
  void MoveMouse(double x, double y);
  void Click(double x, double y, int click_count = 1);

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
  // (prevented: 1 where a handler kept the browser's default from it).
  std::vector<std::string> KeyEvents();

  // The URL of every request the page made since it loaded, and every message it wrote to
  // its console at error level or threw.
  std::vector<std::string> Requests();
  std::vector<std::string> Errors();

  Chromium& browser() { return browser_; }
  const std::string& session() const { return session_; }

 private:
  void Mouse(const char* type, double x, double y, int buttons, int click_count);
  double MainThreadBusySeconds();

  Chromium& browser_;
  double device_pixel_ratio_;
  std::string target_;
  std::string session_;
  std::vector<std::string> requests_;
  std::vector<std::string> errors_;
};

// The bytes a text in base64 stands for (the protocol's way with binary data).
std::string FromBase64(const std::string& text);

}  // namespace web
