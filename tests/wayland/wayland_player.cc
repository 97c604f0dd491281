#include "wayland_player.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "harness/wait_until.h"
#include "reference_slides.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

// Start-up decodes 24 slides before the window appears; on a loaded machine that takes a
// few seconds at worst.
constexpr milliseconds kWindowTimeout{20000};
constexpr milliseconds kFirstSlideTimeout{5000};
// sway's tree is read this often while the window settles, and must read the same this many
// times in a row.
constexpr milliseconds kSettleInterval{20};
constexpr int kSettledReads = 3;

std::string ReadFile(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

bool SamePlace(const SwayWindow& a, const SwayWindow& b) {
  return a.content.x == b.content.x && a.content.y == b.content.y && a.content.width == b.content.width &&
         a.content.height == b.content.height && a.floating == b.floating;
}

}  // namespace

WaylandPlayer::WaylandPlayer(const SwaySession& session, ScreenCopy& screen, std::string binary)
    : session_(session), screen_(screen), binary_(std::move(binary)) {}

WaylandPlayer::~WaylandPlayer() { KillAndCheckNothingLeft(); }

bool WaylandPlayer::Launch(std::string* err) {
  // Decoding the references takes a good part of a second: done first, it cannot delay the
  // first look at the window.
  const SlideMatcher& matcher = ReferenceMatcher();
  folder_ = session_.MakeUserFolder("player", err);
  if (folder_.empty()) return false;
  std::vector<std::pair<std::string, std::string>> environment{{"HOME", folder_}};
  environment.insert(environment.end(), environment_.begin(), environment_.end());
  process_ = session_.Launch({binary_}, environment, folder_ + "/out", folder_ + "/err", err);
  if (process_ == nullptr || !AwaitWindow(err)) return false;
  watcher_ = std::make_unique<SlideWatcher>(
      [this](const ScreenRect& area, Image* image) { return Capture(area, image); }, matcher);
  watcher_->SetScale(session_.scale(), session_.scale());
  return true;
}

bool WaylandPlayer::AwaitWindow(std::string* err) {
  SwayWindow last;
  bool found = false;
  int same = 0;
  std::string tree_err;
  const bool settled = WaitUntil(kWindowTimeout, [&] {
    if (!process_->Running()) return true;
    SwayWindow now;
    if (!session_.FindWindow(process_->pid(), &now, &tree_err)) return false;
    found = true;
    if (!now.visible || !now.focused || !now.settled) {
      last = now;
      same = 0;
      return false;
    }
    same = same > 0 && SamePlace(now, last) ? same + 1 : 1;
    last = now;
    if (same < kSettledReads) std::this_thread::sleep_for(kSettleInterval);
    return same >= kSettledReads;
  });
  ExitStatus status;
  if (process_->WaitForExit(milliseconds(0), &status)) {
    *err = "the player ended before its window appeared, with " + status.Describe() + "; its errors: " + ErrorOutput();
    return false;
  }
  if (!settled) {
    const std::string seen = !found ? "sway has no window of it"
                                    : std::string("visible ") + (last.visible ? "yes" : "no") + ", focused " +
                                          (last.focused ? "yes" : "no") + ", settled " + (last.settled ? "yes" : "no");
    *err = "the player's window (pid " + std::to_string(process_->pid()) +
           ") was not mapped, focused and settled within " + std::to_string(kWindowTimeout.count()) + " ms (" + seen +
           "); its errors: " + ErrorOutput();
    return false;
  }
  window_ = last;
  return true;
}

bool WaylandPlayer::AwaitReady(std::string* err) {
  // Slide 1 (slot 0) is on screen only while loading; the first cycle shows slide 2.
  int shown = kUnknown;
  if (!WaitUntil(kFirstSlideTimeout, [&] {
        shown = watcher_->Shown();
        return shown > 0;
      })) {
    *err = "the show did not get past loading: the window shows " +
           (shown >= 0 ? "slide " + std::to_string(shown + 1) : "no slide (" + std::to_string(shown) + ")");
    return false;
  }
  return true;
}

bool WaylandPlayer::Capture(const ScreenRect& device_area, Image* image) {
  // The watcher asks for device pixels of the window; the compositor takes logical ones.
  const double scale = session_.scale();
  const auto logical = [scale](int device) { return static_cast<int>(std::lround(device / scale)); };
  const ScreenRect area{window_.content.x + logical(device_area.x), window_.content.y + logical(device_area.y),
                        logical(device_area.width), logical(device_area.height)};
  std::string err;
  return process_->Running() && screen_.Capture(area, image, &err);
}

std::string WaylandPlayer::ErrorOutput() const { return folder_.empty() ? "" : ReadFile(folder_ + "/err"); }

bool WaylandPlayer::KillAndCheckNothingLeft() {
  if (process_ == nullptr) return true;
  process_->Kill();
  return process_->GroupGone(milliseconds(5000));
}

}  // namespace e2e
