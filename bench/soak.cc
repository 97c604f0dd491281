// Soak: the real player under random input for a long time, on a private X server with a
// window manager, as a restless viewer would use it: keys from the whole command table and
// other characters, pointer moves all over the window and outside it, clicks in and out of
// scrub mode (never Escape, never two presses close enough for a double click). Now and then
// a probe stops the show and times a step key from its press to the changed slide.
//
//   soak [seconds] [seed]      (600 s and seed 1 unless given)
//
// What it prints, all seen from outside the player:
//   cycles      the player's write calls to the X server (/proc/PID/io, syscw): each cycle
//               sends its frame and waits for the server, one write; other requests are
//               rare. A calibration at a known pace says how close that count comes.
//   changes     slide changes seen on screen: a lower bound, fast runs outpace the captures.
//   commands    what was sent, and how many probe steps came on screen exactly as the rules say.
//   latency     key press to the changed slide, over all probes.
//   memory      VmRSS (and its anonymous part, RssAnon) after start-up, after a minute, at the end.
//   crashes     times the player ended on its own (it is started again to go on).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "description/window_description.h"
#include "bench/figures.h"
#include "bench/proc_status.h"
#include "harness/slide_watcher.h"
#include "harness/x_input.h"
#include "harness/x_server.h"
#include "harness/x_window.h"
#include "player.h"
#include "reference_slides.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const std::string kCommandKeys = "+,-/* .";
// A double click is a second press within 500 ms; clicks stay further apart than this.
constexpr milliseconds kClickSpacing{650};
constexpr milliseconds kProbeEvery{5000};
constexpr milliseconds kWarmUp{60000};  // the second memory reading

using bench::Millis;
using bench::ProcField;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Memory {
  long rss_kib = -1;
  long anon_kib = -1;
};

Memory MemoryOf(pid_t pid) { return {ProcField(pid, "status", "VmRSS:"), ProcField(pid, "status", "RssAnon:")}; }

long WritesOf(pid_t pid) { return ProcField(pid, "io", "syscw:"); }

struct Figures {
  long cycles = 0;  // write calls, summed over every player process
  long changes = 0;
  long command_keys = 0;
  long other_keys = 0;
  long moves_inside = 0;
  long moves_outside = 0;
  long clicks = 0;
  long probe_steps = 0;
  long probe_steps_applied = 0;
  long probes_unsettled = 0;  // the show did not stop for a probe
  long focus_lost = 0;
  int crashes = 0;
  std::vector<double> latencies_ms;
};

class Soak {
 public:
  explicit Soak(unsigned seed) : random_(seed) {}

  bool Start() {
    std::string err;
    if (!server_.Start(&err)) {
      std::fprintf(stderr, "soak: cannot start the X server: %s\n", err.c_str());
      return false;
    }
    return Launch();
  }

  // Random input until `duration` has passed, with a probe every kProbeEvery; ends with Escape.
  void Run(Clock::duration duration) {
    start_ = Clock::now();
    const Clock::time_point end = start_ + duration;
    start_memory_ = MemoryOf(player_->process().pid());
    Calibrate();
    bool warm = false;
    while (Clock::now() < end && !broken_) {
      RandomInput(std::min(end, Clock::now() + kProbeEvery));
      if (!CheckAlive()) continue;
      Probe();
      if (!warm && Clock::now() - start_ >= kWarmUp) {
        warm_memory_ = MemoryOf(player_->process().pid());
        warm = true;
      }
    }
    if (!broken_ && CheckAlive()) {
      end_memory_ = MemoryOf(player_->process().pid());
      figures_.cycles += WritesOf(player_->process().pid()) - writes_at_launch_;
      Quit();
    }
    elapsed_ = Clock::now() - start_;
  }

  void Print(unsigned seed) const {
    const Figures& f = figures_;
    std::printf("soak: %.0f s of random input against the player (seed %u)\n", Seconds(elapsed_), seed);
    std::printf(
        "  calibration: stopped in scrub mode (k = 10,000: at most 100 cycles a second), no input\n"
        "    for %.1f s: %ld slide changes, %ld writes = %.0f a second\n",
        Seconds(calibration_.period), calibration_.changes, calibration_.writes,
        calibration_.writes / Seconds(calibration_.period));
    std::printf("  cycles run (X writes)          %ld, %.0f a second\n", f.cycles, f.cycles / Seconds(elapsed_));
    std::printf("  slide changes seen             %ld (a lower bound)\n", f.changes);
    std::printf(
        "  commands sent                  %ld command keys, %ld other characters, %ld clicks,\n"
        "                                 %ld moves over the window, %ld outside it\n",
        f.command_keys, f.other_keys, f.clicks, f.moves_inside, f.moves_outside);
    std::printf("  probe steps applied            %ld of %ld exactly as the rules say (%ld probes did not settle)\n",
                f.probe_steps_applied, f.probe_steps, f.probes_unsettled);
    if (!f.latencies_ms.empty()) {
      const bench::Spread latency = bench::SpreadOf(f.latencies_ms);
      std::printf("  key press to screen            min %.1f  median %.1f  90th %.1f  worst %.1f ms (%zu presses)\n",
                  latency.min, latency.median, latency.p90, latency.max, f.latencies_ms.size());
    }
    std::printf("  resident memory                start %ld KiB, after %lld s %ld KiB, end %ld KiB: growth %+ld KiB\n",
                start_memory_.rss_kib, static_cast<long long>(kWarmUp.count() / 1000), warm_memory_.rss_kib,
                end_memory_.rss_kib, end_memory_.rss_kib - start_memory_.rss_kib);
    std::printf("    of it anonymous              start %ld KiB, after %lld s %ld KiB, end %ld KiB: growth %+ld KiB\n",
                start_memory_.anon_kib, static_cast<long long>(kWarmUp.count() / 1000), warm_memory_.anon_kib,
                end_memory_.anon_kib, end_memory_.anon_kib - start_memory_.anon_kib);
    std::printf("  focus lost                     %ld\n", f.focus_lost);
    std::printf("  crashes                        %d\n", f.crashes);
    std::printf("  end on Escape                  %s\n", exit_.c_str());
  }

  bool Clean() const {
    return figures_.crashes == 0 && exit_ == "exit status 0" && end_memory_.rss_kib - start_memory_.rss_kib < 1024;
  }

 private:
  Display* display() const { return server_.display(); }
  Window window() const { return player_->window(); }
  e2e::SlideWatcher& watcher() { return player_->watcher(); }

  bool Launch() {
    player_ = std::make_unique<e2e::Player>(server_);
    std::string err;
    if (!player_->Launch(&err) || !player_->AwaitReady(&err)) {
      std::fprintf(stderr, "soak: cannot start the player: %s\n", err.c_str());
      return false;
    }
    writes_at_launch_ = WritesOf(player_->process().pid());
    last_slide_ = watcher().Shown();
    pointer_inside_ = false;
    return true;
  }

  // A player that ended is counted and started again: the soak goes on.
  bool CheckAlive() {
    if (player_->process().Running()) return true;
    e2e::ExitStatus status;
    player_->process().WaitForExit(milliseconds(0), &status);
    ++figures_.crashes;
    std::fprintf(stderr, "soak: at %.1f s the player ended with %s; its errors:\n%s\n", Seconds(Clock::now() - start_),
                 status.Describe().c_str(), player_->ErrorOutput().c_str());
    figures_.cycles += last_writes_ - writes_at_launch_;
    if (!Launch()) broken_ = true;
    return false;
  }

  // Captures once; counts a change of slide.
  void Look() {
    const int slide = watcher().Shown();
    if (slide >= 0 && slide != last_slide_) {
      if (last_slide_ >= 0) ++figures_.changes;
      last_slide_ = slide;
    }
    last_writes_ = WritesOf(player_->process().pid());
  }

  void LookFor(milliseconds period) {
    const Clock::time_point end = Clock::now() + period;
    while (Clock::now() < end) Look();
  }

  // In scrub mode after one move the show is stopped and cycles every 10 ms or so: the writes
  // in a quiet period, against the cycles that pace allows.
  void Calibrate() {
    MoveInside(500, 300);
    LookFor(milliseconds(1200));  // the start-up count applies the new pace after it ends
    Click();
    MoveInside(500, 310);
    LookFor(milliseconds(500));
    const long changes = figures_.changes;
    const long writes = WritesOf(player_->process().pid());
    const Clock::time_point since = Clock::now();
    LookFor(milliseconds(3000));
    calibration_ = {Clock::now() - since, figures_.changes - changes, WritesOf(player_->process().pid()) - writes};
  }

  void RandomInput(Clock::time_point until) {
    while (Clock::now() < until) {
      const int what = Uniform(0, 99);
      if (what < 30) {
        RandomMove();
      } else if (what < 50) {
        Type(kCommandKeys[static_cast<std::size_t>(Uniform(0, static_cast<int>(kCommandKeys.size()) - 1))]);
        ++figures_.command_keys;
      } else if (what < 70) {
        Type(OtherCharacter());
        ++figures_.other_keys;
      } else if (what < 76) {
        if (pointer_inside_ && Clock::now() - last_click_ >= kClickSpacing) Click();
      } else {
        LookFor(milliseconds(Uniform(20, 300)));
      }
      Look();
    }
  }

  void RandomMove() {
    if (Uniform(0, 3) > 0) {
      MoveInside(Uniform(0, tovan::kClientWidth - 1), Uniform(0, tovan::kClientHeight - 1));
      return;
    }
    const int x = Uniform(0, e2e::kScreenWidth - 1);
    const int y = Uniform(0, e2e::kScreenHeight - 1);
    e2e::MovePointer(display(), None, x, y);
    const e2e::ScreenRect area = e2e::ClientArea(display(), window());
    pointer_inside_ = x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
    ++(pointer_inside_ ? figures_.moves_inside : figures_.moves_outside);
  }

  void MoveInside(int x, int y) {
    e2e::MovePointer(display(), window(), x, y);
    pointer_inside_ = true;
    ++figures_.moves_inside;
  }

  void Click() {
    e2e::ClickLeft(display());
    last_click_ = Clock::now();
    ++figures_.clicks;
  }

  void Type(char c) { e2e::TypeCharacter(display(), c); }

  // A printable character that is no command (Escape is not printable).
  char OtherCharacter() {
    for (;;) {
      const char c = static_cast<char>(Uniform(0x21, 0x7e));
      if (kCommandKeys.find(c) == std::string::npos) return c;
    }
  }

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Stops the show where it is, then times "." and "/" from press to the changed slide.
  void Probe() {
    if (!e2e::HasFocus(display(), window())) {
      ++figures_.focus_lost;
      e2e::Activate(display(), window());
    }
    MoveInside(500, 300);  // a known pace in speed mode; a step code and k = 10,000 in scrub mode
    Type('*');             // halts a run; steps a stopped show once
    const int settled = Settled();
    if (settled < 0) {
      ++figures_.probes_unsettled;
      return;
    }
    const int forward = TimedStep(XK_period, settled);
    TimedStep(XK_slash, forward, settled);
  }

  // The slide once the screen has not changed for 400 ms (40 cycles or more at the probe's
  // pace), or -1 if that takes longer than 3 s.
  int Settled() {
    int slide = -1;
    Clock::time_point since = Clock::now();
    const Clock::time_point deadline = since + milliseconds(3000);
    while (Clock::now() < deadline) {
      const int shown = watcher().Shown();
      if (shown != slide) {
        slide = shown;
        since = Clock::now();
      } else if (slide >= 0 && Clock::now() - since >= milliseconds(400)) {
        return slide;
      }
    }
    return -1;
  }

  // Holds the key down until the slide changes (it types on the press), so the time is the
  // press's alone. Returns the new slide; counts it applied when it is `expected` (by
  // default the next slide after `from`).
  int TimedStep(KeySym keysym, int from, int expected = -1) {
    if (expected < 0) expected = e2e::Slot(from + 1);
    const KeyCode key = XKeysymToKeycode(display(), keysym);
    const Clock::time_point pressed = Clock::now();
    XTestFakeKeyEvent(display(), key, True, CurrentTime);
    XSync(display(), False);
    const std::vector<e2e::Sighting> seen =
        watcher().RecordUntil(milliseconds(3000), [&](int slide) { return slide >= 0 && slide != from; });
    XTestFakeKeyEvent(display(), key, False, CurrentTime);
    XSync(display(), False);
    ++figures_.probe_steps;
    const int now = seen.back().slide;
    if (now >= 0 && now != from) {
      figures_.latencies_ms.push_back(Millis(seen.back().time - pressed));
      ++figures_.changes;
      last_slide_ = now;
    }
    if (now == expected) ++figures_.probe_steps_applied;
    return now;
  }

  void Quit() {
    e2e::TapKey(display(), XK_Escape);
    e2e::ExitStatus status;
    exit_ = player_->process().WaitForExit(milliseconds(5000), &status) ? status.Describe() : "still running 5 s later";
  }

  std::mt19937 random_;
  e2e::XServer server_;
  std::unique_ptr<e2e::Player> player_;
  Figures figures_;
  Clock::time_point start_;
  Clock::duration elapsed_{};
  Clock::time_point last_click_;
  bool pointer_inside_ = false;
  bool broken_ = false;  // the player could not be started again: the soak stops
  int last_slide_ = -1;
  long writes_at_launch_ = 0;
  long last_writes_ = 0;  // the latest reading, for a player that has ended since
  Memory start_memory_, warm_memory_, end_memory_;
  struct {
    Clock::duration period{};
    long changes = 0;
    long writes = 0;
  } calibration_;
  std::string exit_ = "not reached";
};

}  // namespace

int main(int argc, char* argv[]) {
  const int seconds = argc > 1 ? std::stoi(argv[1]) : 600;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::stoul(argv[2])) : 1u;
  e2e::ReferenceMatcher();  // decoded before anything is timed
  Soak soak(seed);
  if (!soak.Start()) return 1;
  soak.Run(std::chrono::seconds(seconds));
  soak.Print(seed);
  return soak.Clean() ? 0 : 1;
}
