/*
 * Builds the browser-independent part of a tab on the virtual Evaluate and MainThreadBusySeconds.
 * The hook script wraps the page's timer, frame, message and canvas functions and records what
 * passes through in window.__tovanTest. The methods below read that object back as JSON, so they
 * need the hook to have run in the current document before the page's own scripts. StartBrowser
 * picks which browser implementation supplies the virtual calls.
 */
#include "harness/tab.h"

#include <cstring>
#include <stdexcept>
#include <thread>

#include "harness/base64.h"
#include "harness/chromium.h"
#include "harness/firefox.h"

namespace web {

// The key events' verdicts are read once each event has gone through every handler, by a
// timer of the hook's own, which it does not count.
const char* const kPageHook = R"JS(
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

// The selector goes through Json's dump so that it arrives as a quoted, escaped JavaScript string,
// even when it holds quotes itself, as in a[href="x"]. Where no element matches, querySelector
// gives null, the script throws and so does Evaluate.
Box Tab::BoxOf(const std::string& selector) {
  const Json box = Evaluate("(() => { const r = document.querySelector(" + Json(selector).dump() +
                            ").getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()");
  return Box{box[0], box[1], box[2], box[3]};
}

// The hook's counters only grow within a document, so the activity is the difference of two
// readings: 12 timers before and 15 after give 3, and 1.20 s then 1.25 s busy give 50 ms. A
// navigation during the period would start the counters again and spoil the differences.
Activity Tab::ActivityDuring(milliseconds period) {
  const auto counts = [&] { return Evaluate("[__tovanTest.timers, __tovanTest.frames, __tovanTest.messages]"); };
  const double busy_before = MainThreadBusySeconds();
  const Json before = counts();
  std::this_thread::sleep_for(period);
  const double busy_after = MainThreadBusySeconds();
  const Json after = counts();
  return Activity{(busy_after - busy_before) * 1000, after[0].get<int>() - before[0].get<int>(),
                  after[1].get<int>() - before[1].get<int>(), after[2].get<int>() - before[2].get<int>()};
}

int Tab::PicturesPut() { return Evaluate("__tovanTest.draws").get<int>(); }

int Tab::PicturesKept() { return Evaluate("__tovanTest.pictures.length").get<int>(); }

// `part` is measured in steps, not in the picture's own pixels: with part.x = 10 and step = 2, x =
// 3 reads column (10 + 3) * 2 = 26. `index` must be below PicturesKept(), or the script throws.
e2e::Image Tab::KeptPicture(int index, const e2e::ScreenRect& part, int step) {
  // Sent as base64 of its RGBA bytes: a JSON array of numbers would be four times the size.
  const Json sent =
      Evaluate("(() => { const p = __tovanTest.pictures[" + std::to_string(index) +
               "];"
               " const x0 = " +
               std::to_string(part.x) + ", y0 = " + std::to_string(part.y) + ", w = " + std::to_string(part.width) +
               ", h = " + std::to_string(part.height) + ", step = " + std::to_string(step) +
               ";"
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
    // The script wrote row by row, 4 bytes a pixel, so with a part 10 wide, pixel (3, 2) starts at
    // byte (2 * 10 + 3) * 4 = 92.
    for (int x = 0; x < part.width; ++x) std::memcpy(image.Pixel(x, y), bytes.data() + (y * part.width + x) * 4, 4);
  }
  return image;
}

std::vector<std::string> Tab::KeyEvents() {
  std::vector<std::string> events;
  for (const Json& key : Evaluate("__tovanTest.keys")) {
    if (key["key"] == "Shift") continue;
    // The hook adds `prevented` from a timer after the event, so an event read before that timer
    // has run has no such field and counts as 0.
    events.push_back(key["type"].get<std::string>() + " " + key["key"].get<std::string>() + " " +
                     (key.value("prevented", false) ? "1" : "0"));
  }
  return events;
}

// The name must match exactly, in lower case; the caller owns the browser returned.
std::unique_ptr<Browser> StartBrowser(const std::string& name, const std::string& program,
                                      const std::string& profile_dir, const std::string& log_path) {
  if (name == "chromium") return std::make_unique<Chromium>(program, profile_dir, log_path);
  if (name == "firefox") return std::make_unique<Firefox>(program, profile_dir, log_path);
  throw std::runtime_error("no browser named \"" + name + "\" (chromium, firefox)");
}

}  // namespace web
