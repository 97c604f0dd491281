/*
 * Turns a tab's operations into commands on the browser's one BiDi session, where each call blocks
 * until its answer has come. The constructor makes the browsing context, and the id it gets back
 * scopes later commands and picks this tab's events out of the queue shared with other tabs.
 * Typing, moving and clicking build a list of actions and go through one dispatcher; script
 * results and console arguments go through one converter to plain JSON. Navigation also notes
 * which content processes exist, and the busy time is summed over those alone, so it is 0 before
 * the first navigation.
 */
#include "harness/firefox_tab.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "harness/base64.h"
#include "harness/jfif.h"

namespace web {
namespace {

// `code_point` in UTF-8: WebDriver names the keys that type no character of their own by
// code points of the private use area.
std::string Utf8(unsigned code_point) {
  // Covers code points up to 0xFFFF, in one to three bytes. 0xE008, for one, takes the last
  // branch: 0xE0 | 0xE, then 0x80 | 0, then 0x80 | 8, giving the bytes EE 80 88.
  std::string text;
  if (code_point < 0x80) {
    text.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    text.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    text.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    text.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    text.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
  return text;
}

// WebDriver's key values that are not the key's own text: the keypad's, each with its code,
// and the keys that type nothing.
struct NamedKey {
  const char* key;
  const char* code;
  unsigned value;
};
// key         code              value
constexpr NamedKey kNamedKeys[] = {
    {"+", "NumpadAdd", 0xE025},      {"-", "NumpadSubtract", 0xE027},
    {"*", "NumpadMultiply", 0xE024}, {"/", "NumpadDivide", 0xE029},
    {".", "NumpadDecimal", 0xE028},  {"Delete", "NumpadDecimal", 0xE05D},  // the keypad's "." with Num Lock off
    {"Delete", "Delete", 0xE017},    {"Escape", "Escape", 0xE00C},
};
constexpr unsigned kShift = 0xE008;

std::string KeyValue(const Key& key) {
  for (const NamedKey& named : kNamedKeys) {
    // Both names have to match: "Delete" is listed under two codes with different values, and "+"
    // has a value of its own only when it comes from the keypad.
    if (std::strcmp(named.key, key.key) == 0 && std::strcmp(named.code, key.code) == 0) return Utf8(named.value);
  }
  // A keypad key outside the table is refused rather than sent as its bare character, which would
  // not say that it came from the keypad.
  if (key.keypad || std::strlen(key.key) == 0) {
    throw std::runtime_error(std::string("no WebDriver key value for ") + key.key + " (" + key.code + ")");
  }
  return key.key;  // a key that types its own character
}

}  // namespace

Json FromRemoteValue(const Json& value) {
  const std::string type = value.value("type", "");
  if (!value.contains("value")) return nullptr;  // undefined, null, or past the depth serialized
  const Json& inner = value["value"];
  if (type == "string" || type == "boolean") return inner;
  if (type == "number") {
    if (inner.is_number()) return inner;
    // BiDi sends the numbers JSON cannot write as strings: "-0" becomes 0.0, while "NaN",
    // "Infinity" and "-Infinity" become null.
    return inner == "-0" ? Json(0.0) : Json(nullptr);
  }
  if (type == "array" || type == "set") {
    Json array = Json::array();
    for (const Json& item : inner) array.push_back(FromRemoteValue(item));
    return array;
  }
  if (type == "object" || type == "map") {
    Json object = Json::object();
    for (const Json& entry : inner) {
      // Each entry is a pair of key and value. A map's key may itself be a remote value; one that
      // is not a string is named by its JSON text, so the number 1 becomes "1", and of two keys
      // that end up alike the later entry wins.
      const Json key = entry[0].is_string() ? entry[0] : FromRemoteValue(entry[0]);
      object[key.is_string() ? key.get<std::string>() : key.dump()] = FromRemoteValue(entry[1]);
    }
    return object;
  }
  return nullptr;
}

FirefoxTab::FirefoxTab(Firefox& browser, int width, int height, double device_pixel_ratio)
    : browser_(browser), device_pixel_ratio_(device_pixel_ratio) {
  // First of all, as the commands below name this context.
  context_ = browser_.Send("browsingContext.create", {{"type", "tab"}})["context"];
  browser_.Send("browsingContext.setViewport", {{"context", context_},
                                                {"viewport", {{"width", width}, {"height", height}}},
                                                {"devicePixelRatio", device_pixel_ratio}});
  // With the cache bypassed, a resource loaded again goes to the network again.
  browser_.Send("network.setCacheBehavior", {{"cacheBehavior", "bypass"}, {"contexts", {context_}}});
  // The hook's text becomes the body of a function that runs in each new document of this context
  // before the page's own scripts. It is therefore added before any navigation, and its id is kept
  // for the destructor.
  preload_ = browser_.Send(
      "script.addPreloadScript",
      {{"functionDeclaration", std::string("() => {") + kPageHook + "}"}, {"contexts", {context_}}})["script"];
}

FirefoxTab::~FirefoxTab() {
  try {
    browser_.Send("script.removePreloadScript", {{"script", preload_}});
    browser_.Send("browsingContext.close", {{"context", context_}});
  } catch (const std::exception&) {
    // The browser has gone: nothing left to close.
  }
}

void FirefoxTab::Navigate(const std::string& url) {
  browser_.Send("browsingContext.navigate", {{"context", context_}, {"url", url}, {"wait", "complete"}},
                milliseconds(30000));
  // Read anew after the load has completed, since a navigation may move the page to another
  // process.
  content_processes_.clear();
  for (const auto& [process, seconds] : browser_.ContentMainThreadSeconds()) content_processes_.push_back(process);
}

Json FirefoxTab::Evaluate(const std::string& expression) {
  // A promise is waited for and its settled value returned; a rejected one is answered as an
  // exception, like a throw. With no ownership asked for, the result leaves no handle to release
  // in the browser.
  const Json answer = browser_.Send("script.evaluate", {{"expression", expression},
                                                        {"target", {{"context", context_}}},
                                                        {"awaitPromise", true},
                                                        {"resultOwnership", "none"}});
  if (answer.value("type", "") == "exception") {
    throw std::runtime_error("evaluating " + expression + ": " + answer["exceptionDetails"].value("text", ""));
  }
  return FromRemoteValue(answer["result"]);
}

e2e::Image FirefoxTab::Capture(const Box& box, double scale) {
  // The capture is of the view's device pixels; any other scale is made from them.
  const Json shot = browser_.Send(
      "browsingContext.captureScreenshot",
      {{"context", context_},
       {"origin", "viewport"},
       {"format", {{"type", "image/png"}}},
       {"clip", {{"type", "box"}, {"x", box.x}, {"y", box.y}, {"width", box.width}, {"height", box.height}}}});
  const e2e::Image device = DecodePng(FromBase64(shot["data"].get<std::string>()));
  if (scale == device_pixel_ratio_ || device.width == 0) return device;
  // With a ratio of 2 and a scale of 1, this is 2, and a capture 800 device pixels wide comes out
  // 400 wide.
  const double per_pixel = device_pixel_ratio_ / scale;  // device pixels each pixel of the capture
  return device.Unscaled(per_pixel, per_pixel, static_cast<int>(std::lround(device.width / per_pixel)),
                         static_cast<int>(std::lround(device.height / per_pixel)));
}

void FirefoxTab::Perform(const Json& source) {
  browser_.Send("input.performActions", {{"context", context_}, {"actions", {source}}});
}

void FirefoxTab::Type(const Key& key) {
  const std::string value = KeyValue(key);
  Json actions = Json::array();
  // Shift goes down before the key and up after it. The browser keeps a source's pressed keys from
  // one dispatch to the next, so each press needs its release here.
  if (key.shift) actions.push_back({{"type", "keyDown"}, {"value", Utf8(kShift)}});
  actions.push_back({{"type", "keyDown"}, {"value", value}});
  actions.push_back({{"type", "keyUp"}, {"value", value}});
  if (key.shift) actions.push_back({{"type", "keyUp"}, {"value", Utf8(kShift)}});
  Perform({{"type", "key"}, {"id", "keyboard"}, {"actions", actions}});
}

void FirefoxTab::MoveMouse(double x, double y) {
  Perform({{"type", "pointer"},
           {"id", "mouse"},
           {"parameters", {{"pointerType", "mouse"}}},
           {"actions", {{{"type", "pointerMove"}, {"x", x}, {"y", y}, {"origin", "viewport"}}}}});
  // Noted only once the dispatch has succeeded, for Click to compare with.
  pointer_x_ = x, pointer_y_ = y;
}

void FirefoxTab::Click(double x, double y, int /*click_count: the browser counts*/) {
  Json actions = Json::array();
  // The pointer stays where the last dispatch under the id "mouse" left it, so a second click at
  // the same point is only a press and a release. The starting -1 makes a first click inside the
  // view move there.
  if (x != pointer_x_ || y != pointer_y_)
    actions.push_back({{"type", "pointerMove"}, {"x", x}, {"y", y}, {"origin", "viewport"}});
  actions.push_back({{"type", "pointerDown"}, {"button", 0}});
  actions.push_back({{"type", "pointerUp"}, {"button", 0}});
  Perform({{"type", "pointer"}, {"id", "mouse"}, {"parameters", {{"pointerType", "mouse"}}}, {"actions", actions}});
  pointer_x_ = x, pointer_y_ = y;
}

double FirefoxTab::MainThreadBusySeconds() {
  double seconds = 0;
  for (const auto& [process, busy] : browser_.ContentMainThreadSeconds()) {
    // A process started since the load is left out, so its start-up is not counted as the page's
    // work. The sum runs from each process's start: only the difference between two readings
    // measures a stretch of work.
    if (std::find(content_processes_.begin(), content_processes_.end(), process) != content_processes_.end()) {
      seconds += busy;
    }
  }
  return seconds;
}

std::vector<std::string> FirefoxTab::Requests() {
  const auto ours = [this](const Json& params) { return params.value("context", "") == context_; };
  // Taking events removes them from the browser's queue, so they are gathered in the tab: each
  // call returns all requests since the tab opened, not just the new ones.
  for (const Json& sent : browser_.TakeEvents("network.beforeRequestSent", ours)) {
    requests_.push_back(sent["request"]["url"]);
  }
  return requests_;
}

std::vector<std::string> FirefoxTab::Errors() {
  const auto ours = [this](const Json& params) {
    return params["source"].value("context", "") == context_ && params.value("level", "") == "error";
  };
  for (const Json& entry : browser_.TakeEvents("log.entryAdded", ours)) {
    if (entry.value("type", "") == "console") {
      std::string line = "console:";
      for (const Json& argument : entry.value("args", Json::array())) {
        const Json value = FromRemoteValue(argument);
        // A value that converts to null is shown by its type instead: console.error("x",
        // undefined) gives the line console: "x" undefined, strings keeping their JSON quotes.
        line += " " + (value.is_null() ? argument.value("type", "") : value.dump());
      }
      errors_.push_back(line);
    } else {
      errors_.push_back("thrown: " + entry.value("text", "") +
                        (entry.contains("stackTrace") ? " at " + entry["stackTrace"].dump() : ""));
    }
  }
  return errors_;
}

}  // namespace web
