#pragma once
// A tab of headless Chromium, over its DevTools protocol: a target attached in flat mode, its
// view set by device metrics emulation, keys and the mouse dispatched as input events (the
// browser's own input path, as from the window system), captures by the page's screenshot at
// a scale of its own, the main thread's busy time as the browser's performance metrics count
// its tasks.

#include <string>
#include <vector>

#include "harness/chromium.h"
#include "harness/tab.h"

namespace web {

class ChromiumTab : public Tab {
 public:
  ChromiumTab(Chromium& browser, int width, int height, double device_pixel_ratio);
  ~ChromiumTab() override;

  void Navigate(const std::string& url) override;
  Json Evaluate(const std::string& expression) override;
  e2e::Image Capture(const Box& box, double scale) override;
  void Type(const Key& key) override;
  void MoveMouse(double x, double y) override;
  void Click(double x, double y, int click_count = 1) override;
  std::vector<std::string> Requests() override;
  std::vector<std::string> Errors() override;

  // The browser and this tab's session, for what only Chromium's protocol says.
  Chromium& browser() { return browser_; }
  const std::string& session() const { return session_; }

 protected:
  double MainThreadBusySeconds() override;

 private:
  void Mouse(const char* type, double x, double y, int buttons, int click_count);

  Chromium& browser_;
  double device_pixel_ratio_;
  std::string target_;
  std::string session_;
  std::vector<std::string> requests_;
  std::vector<std::string> errors_;
};

}  // namespace web
