// The player as a Wayland client (sway 1.7 headless, pixman renderer) against itself as an X
// client (Xvfb with openbox), side by side in one run, at the same scale, in alternate runs:
//   start-up   exec to slide 1 on the display, read back from it (X: shared-memory reads of the
//              window; Wayland: the compositor's screen copies, which come a frame at a time,
//              so a Wayland figure is late by up to a frame, some 17 ms at 60 Hz);
//   memory     peak resident size two seconds in, the show running, and the window's surfaces
//              mapped then (each a picture at the window's size in device pixels); also under
//              weston's GL renderer, a compositor that copies the buffers it is given, as GPU
//              compositors do, where sway's pixman renderer keeps reading the last one;
//   pace       slides passed a second, as the display shows them, with the pointer near the
//              top-left (k about 0: a picture a cycle, as fast as the player and the display
//              go) and near the bottom-right (a count of some 12.5 ms a cycle).
// As root (sway runs as the unprivileged user tovan-test).
//
//   wayland_compare [runs] [scale]      runs: 9; scale: 1 and 2 when not given
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "bench/proc_status.h"
#include "harness/screen_copy.h"
#include "harness/slide_watcher.h"
#include "harness/sway_session.h"
#include "harness/virtual_input.h"
#include "harness/weston_session.h"
#include "player.h"
#include "reference_slides.h"

// Last: Xlib's macros (None, Status) would break the other headers.
#include "harness/capture.h"
#include "harness/x_input.h"
#include "harness/x_server.h"
#include "harness/x_window.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::Millis;
using bench::Spread;
using bench::SpreadOf;
using std::chrono::milliseconds;

constexpr int kLayoutWidth = 1018;
constexpr int kLayoutHeight = 736;
// Pointer places of the slide area (layout pixels) for the pace: near the top-left corner, and
// near the bottom-right, a few pixels in from the edge.
constexpr int kNearX = 1, kNearY = 1;
constexpr int kFarX = 1010, kFarY = 728;

struct Figures {
  double start_ms = -1;
  long peak_kib = -1;
  int surfaces = -1;     // the window's surfaces mapped as the peak was read
  int changes = -1;      // weston: changes of its output seen in kChangesPeriod
  double near_rate = 0;  // slides a second with the pointer near the top-left
  double far_rate = 0;   // near the bottom-right
};

// Slides passed a second over `period`, as `watcher` sees them: a lower bound, exact while no
// 12 slides pass between two sightings.
double SlidesPerSecond(e2e::SlideWatcher& watcher, milliseconds period) {
  watcher.Shown();
  const std::vector<e2e::Sighting> seen = watcher.Record(period);
  int passed = 0;
  for (std::size_t i = 1; i < seen.size(); ++i) {
    if (seen[i].slide >= 0 && seen[i - 1].slide >= 0) {
      const int step = e2e::Slot(seen[i].slide - seen[i - 1].slide);
      passed += step <= 12 ? step : 0;
    }
  }
  const double seconds = std::chrono::duration<double>(seen.back().time - seen.front().time).count();
  return seconds > 0 ? passed / seconds : 0;
}

// The first sighting of slide 1 (or slide 2, which follows it as the first cycle begins).
double MillisToSlideOne(e2e::SlideWatcher& watcher, Clock::time_point exec) {
  auto first_picture = [](int slide) { return slide == 0 || slide == 1; };
  const auto seen = watcher.RecordUntil(std::chrono::seconds(10), first_picture);
  if (seen.empty() || !first_picture(seen.back().slide)) return -1;
  return Millis(seen.back().time - exec);
}

void ReadMemory(pid_t pid, Figures* figures) {
  figures->peak_kib = bench::ProcField(pid, "status", "VmHWM:");
  figures->surfaces = bench::ProcMappings(pid, "/memfd:tovan-surface");
}

// The player copied into a session's runtime folder, for its user to run; empty if it cannot be.
std::string CopyForUser(const std::string& player, const std::string& folder, const e2e::SessionUser& user) {
  const std::string copy = folder + "/tovan";
  std::error_code copied;
  std::filesystem::copy_file(player, copy, copied);
  if (copied || chown(copy.c_str(), user.uid, user.gid) != 0 || chmod(copy.c_str(), 0755) != 0) {
    std::fprintf(stderr, "cannot copy the player for the session's user\n");
    return "";
  }
  return copy;
}

class X11Side {
 public:
  bool Start(int scale) {
    scale_ = scale;
    if (scale == 2) server_.SetScreenSize(2560, 1600);
    std::string err;
    if (!server_.Start(&err)) {
      std::fprintf(stderr, "cannot start the X server: %s\n", err.c_str());
      return false;
    }
    if (scale == 2) server_.LoadResources("Xft.dpi:\t192\n");
    return true;
  }

  Figures Run(const std::string& player, bool pace) {
    Figures figures;
    e2e::MovePointer(server_.display(), None, server_.width() - 1, server_.height() - 1);
    e2e::LaunchOptions options;
    options.argv = {player};
    options.env = server_.ClientEnvironment();
    options.stdout_path = server_.scratch_dir() + "/out";
    options.stderr_path = server_.scratch_dir() + "/err";
    std::string err;
    const Clock::time_point exec = Clock::now();
    std::unique_ptr<e2e::ChildProcess> process = e2e::ChildProcess::Launch(options, &err);
    Window window = None;
    if (process == nullptr ||
        !e2e::WaitForClientWindow(server_.display(), process->pid(), std::chrono::seconds(20), &window)) {
      std::fprintf(stderr, "X11: no window: %s\n", err.c_str());
      return figures;
    }
    e2e::SlideWatcher watcher(e2e::WindowCapture(server_.display(), window), e2e::ReferenceMatcher());
    watcher.SetScale(scale_, scale_);
    figures.start_ms = MillisToSlideOne(watcher, exec);
    std::this_thread::sleep_until(exec + milliseconds(2000));
    ReadMemory(process->pid(), &figures);
    if (pace) {
      e2e::MovePointer(server_.display(), window, kFarX * scale_, kFarY * scale_);
      std::this_thread::sleep_for(milliseconds(1200));  // past the start-up count
      figures.far_rate = SlidesPerSecond(watcher, milliseconds(2000));
      e2e::MovePointer(server_.display(), window, kNearX * scale_, kNearY * scale_);
      std::this_thread::sleep_for(milliseconds(100));
      figures.near_rate = SlidesPerSecond(watcher, milliseconds(2000));
    }
    process->Kill();
    process->GroupGone(milliseconds(5000));
    return figures;
  }

 private:
  e2e::XServer server_;
  int scale_ = 1;
};

class WaylandSide {
 public:
  bool Start(int scale, const std::string& player) {
    scale_ = scale;
    std::string err;
    if (!session_.Start("tovan-test", scale, &err)) {
      std::fprintf(stderr, "cannot start sway: %s\n", err.c_str());
      return false;
    }
    player_ = CopyForUser(player, session_.runtime_dir(), session_.user());
    if (player_.empty()) return false;
    input_ = e2e::VirtualInput::Connect(session_.wayland_socket(), e2e::kOutputWidth, e2e::kOutputHeight, &err);
    screen_ = e2e::ScreenCopy::Connect(session_.wayland_socket(), &err);
    if (input_ == nullptr || screen_ == nullptr) {
      std::fprintf(stderr, "cannot reach sway: %s\n", err.c_str());
      return false;
    }
    return true;
  }

  // The first run finds where sway places the window, once settled: the same every time, so
  // that later runs read slide 1 there from the moment the player starts.
  Figures Run(bool pace) {
    Figures figures;
    std::string err;
    const std::string home = session_.MakeUserFolder("player", &err);
    const Clock::time_point exec = Clock::now();
    std::unique_ptr<e2e::ChildProcess> process =
        session_.Launch({player_}, {{"HOME", home}}, home + "/out", home + "/err", &err);
    if (process == nullptr) {
      std::fprintf(stderr, "Wayland: %s\n", err.c_str());
      return figures;
    }
    if (!content_known_ && !FindContent(process->pid())) return figures;
    e2e::SlideWatcher watcher(
        [this](const e2e::ScreenRect& device_area, e2e::Image* image) {
          const e2e::ScreenRect area{content_.x + device_area.x / scale_, content_.y + device_area.y / scale_,
                                     device_area.width / scale_, device_area.height / scale_};
          std::string capture_err;
          return screen_->Capture(area, image, &capture_err);
        },
        e2e::ReferenceMatcher());
    watcher.SetScale(scale_, scale_);
    figures.start_ms = MillisToSlideOne(watcher, exec);
    std::this_thread::sleep_until(exec + milliseconds(2000));
    ReadMemory(process->pid(), &figures);
    if (pace) {
      input_->MoveTo(content_.x + kFarX, content_.y + kFarY, &err);
      std::this_thread::sleep_for(milliseconds(1200));
      figures.far_rate = SlidesPerSecond(watcher, milliseconds(2000));
      input_->MoveTo(content_.x + kNearX, content_.y + kNearY, &err);
      std::this_thread::sleep_for(milliseconds(100));
      figures.near_rate = SlidesPerSecond(watcher, milliseconds(2000));
      input_->MoveTo(e2e::kOutputWidth - 1, e2e::kOutputHeight - 1, &err);
    }
    process->Kill();
    process->GroupGone(milliseconds(5000));
    return figures;
  }

 private:
  bool FindContent(int pid) {
    e2e::SwayWindow window;
    std::string err;
    int same = 0;
    for (int i = 0; i < 200 && same < 3; ++i) {
      e2e::SwayWindow now;
      if (session_.FindWindow(pid, &now, &err) && now.settled && now.visible) {
        same = same > 0 && now.content.x == window.content.x && now.content.y == window.content.y ? same + 1 : 1;
        window = now;
      }
      std::this_thread::sleep_for(milliseconds(50));
    }
    if (same < 3 || window.content.width != kLayoutWidth || window.content.height != kLayoutHeight) {
      std::fprintf(stderr, "Wayland: the window did not settle at 1018 x 736\n");
      return false;
    }
    content_ = window.content;
    content_known_ = true;
    return true;
  }

  e2e::SwaySession session_;
  std::unique_ptr<e2e::VirtualInput> input_;
  std::unique_ptr<e2e::ScreenCopy> screen_;
  std::string player_;
  int scale_ = 1;
  bool content_known_ = false;
  e2e::ScreenRect content_;
};

// How often the screen of `display` was seen to change over `period`, read every 100 ms.
constexpr milliseconds kChangesPeriod{2000};
int ScreenChanges(Display* display, int width, int height, milliseconds period) {
  e2e::Image last;
  int changes = 0;
  const Clock::time_point end = Clock::now() + period;
  for (Clock::time_point next = Clock::now(); next < end; next += milliseconds(100)) {
    std::this_thread::sleep_until(next);
    e2e::Image now;
    if (!e2e::CaptureScreen(display, e2e::ScreenRect{0, 0, width, height}, &now)) return -1;
    changes += !last.bgrx.empty() && now.bgrx != last.bgrx ? 1 : 0;
    last = std::move(now);
  }
  return changes;
}

// weston in a window of an X server of its own: memory, and that the show goes on there with
// the one buffer (its output's window read back from the X server).
class WestonSide {
 public:
  bool Start(int scale, const std::string& player) {
    // The output's window with openbox's frame around it.
    server_.SetScreenSize(e2e::kOutputWidth * scale + 100, e2e::kOutputHeight * scale + 100);
    std::string err;
    if (!server_.Start(&err) || !session_.Start("tovan-test", server_.display_name(), scale, &err)) {
      std::fprintf(stderr, "cannot start weston: %s\n", err.c_str());
      return false;
    }
    player_ = CopyForUser(player, session_.runtime_dir(), session_.user());
    if (player_.empty()) return false;
    return true;
  }

  Figures Run() {
    Figures figures;
    std::string err;
    const std::string& home = session_.runtime_dir();
    const Clock::time_point exec = Clock::now();
    std::unique_ptr<e2e::ChildProcess> process =
        session_.Launch({player_}, {{"HOME", home}}, home + "/out", home + "/err", &err);
    if (process == nullptr) {
      std::fprintf(stderr, "weston: %s\n", err.c_str());
      return figures;
    }
    std::this_thread::sleep_until(exec + milliseconds(2000));
    ReadMemory(process->pid(), &figures);
    if (figures.surfaces < 1) std::fprintf(stderr, "weston: the player has no window surface\n");
    figures.changes = ScreenChanges(server_.display(), server_.width(), server_.height(), kChangesPeriod);
    process->Kill();
    process->GroupGone(milliseconds(5000));
    return figures;
  }

 private:
  e2e::XServer server_;
  e2e::WestonSession session_;
  std::string player_;
};

void PrintRow(const char* what, const char* unit, const std::vector<double>& values) {
  const Spread s = SpreadOf(values);
  std::printf("  %-28s min %8.1f  median %8.1f  max %8.1f %s\n", what, s.min, s.median, s.max, unit);
}

bool CompareAt(int scale, int runs, const std::string& player) {
  X11Side x11;
  WaylandSide wayland;
  WestonSide weston;
  e2e::ReferenceMatcher();  // decoded before any timing starts
  if (!x11.Start(scale) || !wayland.Start(scale, player) || !weston.Start(scale, player)) return false;
  wayland.Run(false);  // where sway places the window
  std::vector<Figures> on_x11, on_wayland, on_weston;
  for (int i = 0; i < runs; ++i) {
    // Each round starts with another side than the last.
    const bool pace = i == runs - 1;
    for (int side = 0; side < 3; ++side) {
      switch ((i + side) % 3) {
        case 0:
          on_x11.push_back(x11.Run(player, pace));
          break;
        case 1:
          on_wayland.push_back(wayland.Run(pace));
          break;
        default:
          on_weston.push_back(weston.Run());
          break;
      }
    }
  }
  auto column = [](const std::vector<Figures>& figures, auto field) {
    std::vector<double> values;
    for (const Figures& f : figures) {
      if (f.*field >= 0) values.push_back(static_cast<double>(f.*field));  // -1: not read
    }
    return values.empty() ? std::vector<double>{-1} : values;
  };
  std::printf("scale %d (%d runs each, alternating)\n", scale, runs);
  std::printf("start-up: exec to slide 1 on the display\n");
  PrintRow("X11 (Xvfb, openbox)", "ms", column(on_x11, &Figures::start_ms));
  PrintRow("Wayland (sway, pixman)", "ms", column(on_wayland, &Figures::start_ms));
  std::printf("memory: peak resident size, the show running; the window's surfaces mapped\n");
  const std::vector<double> x11_peak = column(on_x11, &Figures::peak_kib);
  const std::vector<double> wayland_peak = column(on_wayland, &Figures::peak_kib);
  const std::vector<double> weston_peak = column(on_weston, &Figures::peak_kib);
  PrintRow("X11", "KiB", x11_peak);
  PrintRow("Wayland (sway, pixman)", "KiB", wayland_peak);
  PrintRow("Wayland (weston, GL)", "KiB", weston_peak);
  PrintRow("surfaces: X11", "", column(on_x11, &Figures::surfaces));
  PrintRow("surfaces: sway", "", column(on_wayland, &Figures::surfaces));
  PrintRow("surfaces: weston", "", column(on_weston, &Figures::surfaces));
  PrintRow("weston's output: changes", "in 2 s", column(on_weston, &Figures::changes));
  std::printf("  ratio to X11 (medians): sway %.2f, weston %.2f\n",
              SpreadOf(wayland_peak).median / SpreadOf(x11_peak).median,
              SpreadOf(weston_peak).median / SpreadOf(x11_peak).median);
  std::printf("pace: slides a second on the display, the last run of each\n");
  std::printf("  %-28s near the top-left %7.1f   near the bottom-right %6.1f\n", "X11", on_x11.back().near_rate,
              on_x11.back().far_rate);
  std::printf("  %-28s near the top-left %7.1f   near the bottom-right %6.1f\n", "Wayland", on_wayland.back().near_rate,
              on_wayland.back().far_rate);
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  const int runs = argc > 1 ? std::max(1, std::stoi(argv[1])) : 9;
  std::vector<int> scales = {1, 2};
  if (argc > 2) scales = {std::stoi(argv[2])};
  for (int scale : scales) {
    if (!CompareAt(scale, runs, TOVAN_BINARY)) return 1;
  }
  return 0;
}
