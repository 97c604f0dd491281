/*
 * Turns a tab's operations into DevTools commands, sent through the shared Chromium object under
 * the session the constructor attaches. Page events collect in that object's queue, and Requests()
 * and Errors() move them into the tab's own lists when called, so each call returns everything
 * gathered since the tab was opened. The tab keeps a reference to the browser and uses it even in
 * its destructor, so the browser must outlive it.
 */
#include "harness/chromium_tab.h"

#include <stdexcept>

#include "harness/base64.h"
#include "harness/jfif.h"

namespace web {
namespace {

// A name that is not in the list gives 0, which looks the same as no time spent.
double Seconds(const Json& metrics, const char* name) {
  for (const Json& metric : metrics["metrics"]) {
    if (metric["name"] == name) return metric["value"].get<double>();
  }
  return 0;
}

}  // namespace

ChromiumTab::ChromiumTab(Chromium& browser, int width, int height, double device_pixel_ratio)
    : browser_(browser), device_pixel_ratio_(device_pixel_ratio) {
  target_ = browser_.Send("Target.createTarget", {{"url", "about:blank"}})["targetId"];
  // With `flatten`, the session's messages carry sessionId at their top level, where
  // Chromium::Send() writes it and the event matching looks for it.
  session_ = browser_.Send("Target.attachToTarget", {{"targetId", target_}, {"flatten", true}})["sessionId"];
  // A domain reports events only once enabled, so this comes before any Navigate().
  browser_.Send("Page.enable", {}, session_);
  browser_.Send("Runtime.enable", {}, session_);
  browser_.Send("Network.enable", {}, session_);
  browser_.Send("Network.setCacheDisabled", {{"cacheDisabled", true}}, session_);
  browser_.Send("Performance.enable", {}, session_);
  browser_.Send("Emulation.setDeviceMetricsOverride",
                {{"width", width}, {"height", height}, {"deviceScaleFactor", device_pixel_ratio}, {"mobile", false}},
                session_);
  // Runs in each document made from now on, ahead of the page's own scripts; the blank page
  // already open does not get it.
  browser_.Send("Page.addScriptToEvaluateOnNewDocument", {{"source", kPageHook}}, session_);
}

ChromiumTab::~ChromiumTab() {
  try {
    browser_.Send("Target.closeTarget", {{"targetId", target_}});
  } catch (const std::exception&) {
    // The browser has gone: nothing left to close.
  }
}

void ChromiumTab::Navigate(const std::string& url) {
  const Json answer = browser_.Send("Page.navigate", {{"url", url}}, session_);
  if (answer.contains("errorText")) throw std::runtime_error("cannot load " + url + ": " + answer["errorText"].dump());
  // The load event may arrive before the answer to Page.navigate; Send() has then queued it, and
  // it is found here at once.
  if (browser_.WaitForEvent("Page.loadEventFired", session_, milliseconds(30000)).is_null()) {
    throw std::runtime_error(url + " did not load within 30 s");
  }
}

Json ChromiumTab::Evaluate(const std::string& expression) {
  const Json answer = browser_.Send(
      "Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}}, session_);
  if (answer.contains("exceptionDetails")) {
    throw std::runtime_error("evaluating " + expression + ": " + answer["exceptionDetails"].dump());
  }
  // An expression that gives undefined has no "value" in its result, and comes back as null.
  return answer["result"].value("value", Json());
}

e2e::Image ChromiumTab::Capture(const Box& box, double scale) {
  // The clip's scale multiplies the view's own density: `scale` device pixels a CSS pixel in all.
  const double density = device_pixel_ratio_;
  // For 3 device pixels a CSS pixel on a tab of density 1.5, the clip's scale is 2.
  const Json shot = browser_.Send(
      "Page.captureScreenshot",
      {{"format", "png"},
       {"optimizeForSpeed", true},  // still every pixel as it is: PNG, compressed less
       {"clip",
        {{"x", box.x}, {"y", box.y}, {"width", box.width}, {"height", box.height}, {"scale", scale / density}}}},
      session_);
  return DecodePng(FromBase64(shot["data"].get<std::string>()));
}

void ChromiumTab::Type(const Key& key) {
  // A key without text, such as an arrow, goes as rawKeyDown, which produces no character.
  const bool types = key.text[0] != '\0';
  Json down = {{"type", types ? "keyDown" : "rawKeyDown"},
               {"key", key.key},
               {"code", key.code},
               {"windowsVirtualKeyCode", key.key_code},
               {"nativeVirtualKeyCode", key.key_code},
               {"modifiers", key.shift ? 8 : 0},
               {"isKeypad", key.keypad}};
  if (types) down["text"] = down["unmodifiedText"] = key.text;
  Json up = down;
  up["type"] = "keyUp";
  up.erase("text");
  up.erase("unmodifiedText");
  browser_.Send("Input.dispatchKeyEvent", down, session_);
  browser_.Send("Input.dispatchKeyEvent", up, session_);
}

// `buttons` is what is held after the event: 1 for a press, 0 for a release. A `click_count` of 0
// marks a plain move, which names no button.
void ChromiumTab::Mouse(const char* type, double x, double y, int buttons, int click_count) {
  Json event = {{"type", type}, {"x", x}, {"y", y}, {"buttons", buttons}};
  if (click_count > 0) {
    event["button"] = "left";
    event["clickCount"] = click_count;
  }
  browser_.Send("Input.dispatchMouseEvent", event, session_);
}

void ChromiumTab::MoveMouse(double x, double y) { Mouse("mouseMoved", x, y, 0, 0); }

// Sends one press and one release whatever `click_count` is; the number only tells the page which
// click of a series this is.
void ChromiumTab::Click(double x, double y, int click_count) {
  Mouse("mousePressed", x, y, 1, click_count);
  Mouse("mouseReleased", x, y, 0, click_count);
}

// The metric is a running total, so the load of a span is the difference between two calls.
double ChromiumTab::MainThreadBusySeconds() {
  return Seconds(browser_.Send("Performance.getMetrics", {}, session_), "TaskDuration");
}

std::vector<std::string> ChromiumTab::Requests() {
  for (const Json& sent : browser_.TakeEvents("Network.requestWillBeSent", session_)) {
    requests_.push_back(sent["params"]["request"]["url"]);
  }
  return requests_;
}

std::vector<std::string> ChromiumTab::Errors() {
  for (const Json& call : browser_.TakeEvents("Runtime.consoleAPICalled", session_)) {
    if (call["params"]["type"] != "error") continue;
    std::string line = "console:";
    for (const Json& argument : call["params"]["args"]) {
      // Values are written as JSON, so console.error("x", 3) gives: console: "x" 3. Objects arrive
      // without a value and are shown by their description.
      line += " " + (argument.contains("value") ? argument["value"].dump() : argument.value("description", ""));
    }
    errors_.push_back(line);
  }
  // Within one call, exceptions follow the console's lines whatever order they happened in.
  for (const Json& thrown : browser_.TakeEvents("Runtime.exceptionThrown", session_)) {
    errors_.push_back("thrown: " + thrown["params"]["exceptionDetails"].dump());
  }
  return errors_;
}

}  // namespace web
