/*
 * Drives one browser tab over the DevTools protocol: every command goes through the shared
 * Chromium object, marked with the tab's session. The constructor opens the tab and installs a
 * script that runs ahead of each document's own and gathers counts, kept pictures and key events
 * in window.__tovanTest. The counting methods read that object back through Evaluate, so they need
 * a Navigate first, and their figures start again with each new document. Requests and console
 * errors come from protocol events instead and pile up in the Page object across navigations.
 */
#include "harness/page.h"

#include <array>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "harness/jfif.h"

namespace web {
namespace {

// Set before the page's own scripts run: counts the timers, animation frames and messages the
// page asks for and the pictures it puts on its canvases, keeps copies of the first 4 of those
// pictures, and keeps every key event the window receives with whether a handler
// prevented its default (read once the event has gone through every handler, by a timer of
// the hook's own, which it does not count).
constexpr const char* kHook = R"JS(
(() => {
  const counts = window.__tovanTest = { timers: 0, frames: 0, messages: 0, draws: 0, keys: [] };
  const setTimeoutOriginal = window.setTimeout, setIntervalOriginal = window.setInterval;
  window.setTimeout = function (...a) { counts.timers++; return setTimeoutOriginal.apply(this, a); };
  window.setInterval = function (...a) { counts.timers++; return setIntervalOriginal.apply(this, a); };
  const frame = window.requestAnimationFrame;
  window.requestAnimationFrame = function (f) { counts.frames++; return frame.call(this, f); };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  const kept = counts.pictures = [];
  CanvasRenderingContext2D.prototype.putImageData = function (picture, ...a) {
    counts.draws++;
    if (kept.length < 4) kept.push({ width: picture.width, data: new Uint8ClampedArray(picture.data) });
    return put.call(this, picture, ...a);
  };
  const post = MessagePort.prototype.postMessage;
  MessagePort.prototype.postMessage = function (...a) { counts.messages++; return post.apply(this, a); };
  for (const type of ['keydown', 'keypress', 'keyup']) {
    window.addEventListener(type, (event) => {
      const seen = { type: event.type, key: event.key };
      counts.keys.push(seen);
      setTimeoutOriginal(() => { seen.prevented = event.defaultPrevented; }, 0);  // not counted
    }, true);
  }
})();
)JS";

// Looks a metric up by name in the reply's list of name and value pairs; a name that is not listed
// reads as 0.
double Seconds(const Json& metrics, const char* name) {
  for (const Json& metric : metrics["metrics"]) {
    if (metric["name"] == name) return metric["value"].get<double>();
  }
  return 0;
}

}  // namespace

Page::Page(Chromium& browser, int width, int height, double device_pixel_ratio)
    : browser_(browser), device_pixel_ratio_(device_pixel_ratio) {
  target_ = browser_.Send("Target.createTarget", {{"url", "about:blank"}})["targetId"];
  // With flatten, the tab's commands and events share the browser's one connection and are told
  // apart by this session id.
  session_ = browser_.Send("Target.attachToTarget", {{"targetId", target_}, {"flatten", true}})["sessionId"];
  // Events are sent only for domains that are enabled, so this comes before any navigation:
  // Navigate waits for a Page event, Requests needs Network, Errors needs Runtime.
  browser_.Send("Page.enable", {}, session_);
  browser_.Send("Runtime.enable", {}, session_);
  browser_.Send("Network.enable", {}, session_);
  browser_.Send("Network.setCacheDisabled", {{"cacheDisabled", true}}, session_);
  browser_.Send("Performance.enable", {}, session_);
  browser_.Send("Emulation.setDeviceMetricsOverride",
                {{"width", width}, {"height", height}, {"deviceScaleFactor", device_pixel_ratio}, {"mobile", false}},
                session_);
  // Reaches only documents created from now on, not the about:blank already open.
  browser_.Send("Page.addScriptToEvaluateOnNewDocument", {{"source", kHook}}, session_);
}

Page::~Page() {
  // An exception leaving a destructor would end the test program, so a failed close is swallowed.
  try {
    browser_.Send("Target.closeTarget", {{"targetId", target_}});
  } catch (const std::exception&) {
    // The browser has gone: nothing left to close.
  }
}

void Page::Navigate(const std::string& url) {
  // A load that fails outright, such as a refused connection, is reported in errorText of the
  // reply. An HTTP error status is not: the page it brings loads like any other.
  const Json answer = browser_.Send("Page.navigate", {{"url", url}}, session_);
  if (answer.contains("errorText")) throw std::runtime_error("cannot load " + url + ": " + answer["errorText"].dump());
  if (browser_.WaitForEvent("Page.loadEventFired", session_, milliseconds(30000)).is_null()) {
    throw std::runtime_error(url + " did not load within 30 s");
  }
}

Json Page::Evaluate(const std::string& expression) {
  // returnByValue brings the result back as JSON rather than as a handle to an object in the page,
  // so expressions must yield something JSON can hold.
  const Json answer = browser_.Send(
      "Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}}, session_);
  if (answer.contains("exceptionDetails")) {
    throw std::runtime_error("evaluating " + expression + ": " + answer["exceptionDetails"].dump());
  }
  // An undefined result comes without a value field and is returned as null.
  return answer["result"].value("value", Json());
}

Box Page::BoxOf(const std::string& selector) {
  // Dumping the selector as JSON quotes and escapes it into a JavaScript string literal. Where no
  // element matches, the script fails on null and Evaluate throws.
  const Json box = Evaluate("(() => { const r = document.querySelector(" + Json(selector).dump() +
                            ").getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()");
  return Box{box[0], box[1], box[2], box[3]};
}

e2e::Image Page::Capture(const Box& box, double scale) {
  // The clip's scale multiplies the view's own density: `scale` device pixels a CSS pixel in all.
  const double density = device_pixel_ratio_;
  // At a device pixel ratio of 2 and a scale of 1, the clip's scale is 0.5: a box 100 CSS pixels
  // wide gives 100 * 2 * 0.5 = 100 pixels.
  const Json shot = browser_.Send(
      "Page.captureScreenshot",
      {{"format", "png"},
       {"optimizeForSpeed", true},  // still every pixel as it is: PNG, compressed less
       {"clip", {{"x", box.x}, {"y", box.y}, {"width", box.width}, {"height", box.height}, {"scale", scale / density}}}},
      session_);
  return DecodePng(FromBase64(shot["data"].get<std::string>()));
}

std::string FromBase64(const std::string& text) {
  // Built once, on the first call: each base64 digit's value at its character code, and -1 for
  // every other character.
  static const auto kValues = [] {
    std::array<int, 256> values;
    values.fill(-1);
    const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < digits.size(); ++i) values[static_cast<unsigned char>(digits[i])] = static_cast<int>(i);
    return values;
  }();
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  // bits is the number of bits held beyond the next whole byte, so it starts at -8 and a byte is
  // ready once it reaches 0. For "TWFu", T (19) and W (22) make 1238 with bits at 4, and 1238 >> 4
  // is 77, the byte M; bits falls to -4, F brings out a, and u brings out n.
  int value = 0, bits = -8;
  for (const char c : text) {
    const int digit = kValues[static_cast<unsigned char>(c)];
    if (digit < 0) continue;  // padding
    value = (value << 6) | digit;
    bits += 6;
    if (bits >= 0) {
      bytes.push_back(static_cast<char>((value >> bits) & 0xFF));
      bits -= 8;
    }
  }
  return bytes;
}

void Page::Type(const Key& key) {
  // A key that types nothing goes as rawKeyDown, which carries no text, so the page gets no
  // keypress from it.
  const bool types = key.text[0] != '\0';
  Json down = {{"type", types ? "keyDown" : "rawKeyDown"},
               {"key", key.key},
               {"code", key.code},
               {"windowsVirtualKeyCode", key.key_code},
               {"nativeVirtualKeyCode", key.key_code},
               {"modifiers", key.shift ? 8 : 0},
               {"isKeypad", key.keypad}};
  if (types) down["text"] = down["unmodifiedText"] = key.text;
  // The release repeats the press field for field, less the text, which belongs to the press
  // alone.
  Json up = down;
  up["type"] = "keyUp";
  up.erase("text");
  up.erase("unmodifiedText");
  browser_.Send("Input.dispatchKeyEvent", down, session_);
  browser_.Send("Input.dispatchKeyEvent", up, session_);
}

void Page::Mouse(const char* type, double x, double y, int buttons, int click_count) {
  // buttons is the mask of buttons held once the event has happened: 1 while the left one is down,
  // 0 after its release. A click_count of 0 leaves out the button fields, as a plain move needs.
  Json event = {{"type", type}, {"x", x}, {"y", y}, {"buttons", buttons}};
  if (click_count > 0) {
    event["button"] = "left";
    event["clickCount"] = click_count;
  }
  browser_.Send("Input.dispatchMouseEvent", event, session_);
}

void Page::MoveMouse(double x, double y) { Mouse("mouseMoved", x, y, 0, 0); }

// A double click takes two calls, with click_count 1 and then 2.
void Page::Click(double x, double y, int click_count) {
  Mouse("mousePressed", x, y, 1, click_count);
  Mouse("mouseReleased", x, y, 0, click_count);
}

// TaskDuration is a running total, so only the difference of two readings tells anything.
double Page::MainThreadBusySeconds() {
  return Seconds(browser_.Send("Performance.getMetrics", {}, session_), "TaskDuration");
}

Activity Page::ActivityDuring(milliseconds period) {
  const auto counts = [&] { return Evaluate("[__tovanTest.timers, __tovanTest.frames, __tovanTest.messages]"); };
  const double busy_before = MainThreadBusySeconds();
  const Json before = counts();
  std::this_thread::sleep_for(period);
  // Read ahead of the second counts, so that the script fetching those is not in the measured
  // time. Readings of 0.250 s and 0.265 s give 15 ms.
  const double busy_after = MainThreadBusySeconds();
  const Json after = counts();
  return Activity{(busy_after - busy_before) * 1000, after[0].get<int>() - before[0].get<int>(),
                  after[1].get<int>() - before[1].get<int>(), after[2].get<int>() - before[2].get<int>()};
}

int Page::PicturesPut() { return Evaluate("__tovanTest.draws").get<int>(); }

int Page::PicturesKept() { return Evaluate("__tovanTest.pictures.length").get<int>(); }

// part is measured in pixels after the thinning, not in the kept picture's own. With step 2 and
// part.x 10, column 3 of the result comes from column (10 + 3) * 2 = 26 of the picture. An index
// past the kept pictures makes the script fail, and Evaluate throws.
e2e::Image Page::KeptPicture(int index, const e2e::ScreenRect& part, int step) {
  // Sent as base64 of its RGBA bytes: a JSON array of numbers would be four times the size.
  const Json sent = Evaluate("(() => { const p = __tovanTest.pictures[" + std::to_string(index) + "];"
                             " const x0 = " + std::to_string(part.x) + ", y0 = " + std::to_string(part.y) +
                             ", w = " + std::to_string(part.width) + ", h = " + std::to_string(part.height) +
                             ", step = " + std::to_string(step) + ";"
                             " let bytes = '';"
                             " for (let y = 0; y < h; ++y) for (let x = 0; x < w; ++x) {"
                             "   const at = (((y0 + y) * step) * p.width + (x0 + x) * step) * 4;"
                             "   for (let c = 0; c < 4; ++c) bytes += String.fromCharCode(p.data[at + c]);"
                             " }"
                             " return btoa(bytes); })()");
  const std::string bytes = FromBase64(sent.get<std::string>());
  e2e::Image image(part.width, part.height);
  if (bytes.size() != static_cast<std::size_t>(part.width) * part.height * 4) {
    throw std::runtime_error("a kept picture is smaller than the part asked for");
  }
  for (int y = 0; y < part.height; ++y) {
    for (int x = 0; x < part.width; ++x) std::memcpy(image.Pixel(x, y), bytes.data() + (y * part.width + x) * 4, 4);
  }
  return image;
}

std::vector<std::string> Page::KeyEvents() {
  std::vector<std::string> events;
  for (const Json& key : Evaluate("__tovanTest.keys")) {
    // prevented is missing until the hook's timer for that event has run, and then reads as 0.
    events.push_back(key["type"].get<std::string>() + " " + key["key"].get<std::string>() + " " +
                     (key.value("prevented", false) ? "1" : "0"));
  }
  return events;
}

std::vector<std::string> Page::Requests() {
  // New events are added to those of earlier calls, so the result is the full list each time. This
  // relies on TakeEvents giving each event once.
  for (const Json& sent : browser_.TakeEvents("Network.requestWillBeSent", session_)) {
    requests_.push_back(sent["params"]["request"]["url"]);
  }
  return requests_;
}

std::vector<std::string> Page::Errors() {
  // Within one call console errors go in ahead of thrown exceptions, whatever order they happened
  // in.
  for (const Json& call : browser_.TakeEvents("Runtime.consoleAPICalled", session_)) {
    if (call["params"]["type"] != "error") continue;
    std::string line = "console:";
    for (const Json& argument : call["params"]["args"]) {
      // Plain values are written as JSON, so console.error("bad", 3) becomes: console: "bad" 3.
      // Objects come without a value and are written by their description.
      line += " " + (argument.contains("value") ? argument["value"].dump() : argument.value("description", ""));
    }
    errors_.push_back(line);
  }
  for (const Json& thrown : browser_.TakeEvents("Runtime.exceptionThrown", session_)) {
    errors_.push_back("thrown: " + thrown["params"]["exceptionDetails"].dump());
  }
  return errors_;
}

}  // namespace web
