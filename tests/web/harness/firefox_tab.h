#pragma once
// A tab of headless Firefox, over WebDriver BiDi: a browsing context of its own, its view set
// by the context's viewport override (size and device pixel ratio), keys and the mouse as
// input actions (dispatched through the browser's own input path, as from the window system;
// the browser counts clicks into series itself), captures of a box of the viewport, the
// hook as a preload script of the context, console entries and requests as the session's
// events for the context. BiDi has no measure of a page's busy time: the main thread's is
// read from the kernel, over the content processes there as the page had loaded (the page's
// own among them, the others idle).

#include <sys/types.h>

#include <string>
#include <vector>

#include "harness/firefox.h"
#include "harness/tab.h"

namespace web {

class FirefoxTab : public Tab {
 public:
  FirefoxTab(Firefox& browser, int width, int height, double device_pixel_ratio);
  ~FirefoxTab() override;

  void Navigate(const std::string& url) override;
  Json Evaluate(const std::string& expression) override;
  e2e::Image Capture(const Box& box, double scale) override;
  void Type(const Key& key) override;
  void MoveMouse(double x, double y) override;
  void Click(double x, double y, int click_count = 1) override;
  std::vector<std::string> Requests() override;
  std::vector<std::string> Errors() override;

 protected:
  double MainThreadBusySeconds() override;

 private:
  void Perform(const Json& source);  // one input source's actions, dispatched in full

  Firefox& browser_;
  double device_pixel_ratio_;
  std::string context_;
  std::string preload_;
  double pointer_x_ = -1;  // where the mouse is, as the browser has it; -1 before it moved
  double pointer_y_ = -1;
  std::vector<pid_t> content_processes_;
  std::vector<std::string> requests_;
  std::vector<std::string> errors_;
};

// A BiDi remote value (the serialized form of a script's result) as JSON would carry it: null
// for undefined and for what JSON cannot hold (NaN, the infinities, a bigint, a function, a
// node), arrays and objects (maps and sets too) by their contents.
Json FromRemoteValue(const Json& value);

}  // namespace web
