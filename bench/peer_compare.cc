// The player against a plain image viewer (feh), side by side on one private X server:
//   start-up  from exec to slide 1 on the X server, seen from outside by reading the screen
//             (the player shows slide 1 while it fills its slide table, and slide 2 a
//             moment later, when the first cycle begins: either counts as the first picture);
//   memory    peak resident size, the player's against feh keeping all 24 slides decoded;
//   latency   from a key press (XTest) to the changed slide on the screen, at k = 10,000.
// Runs alternate between the two programs so that both see the same machine.
// With "scales", the player against itself instead: at the layout's own scale and at twice
// it (Xft.dpi 192), start-up and peak resident size, on a screen large enough for both.
//
//   peer_compare <slides folder> [runs] [another build of the player: start-up only | scales]
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "bench/proc_status.h"
#include "harness/capture.h"
#include "harness/child_process.h"
#include "harness/slide_watcher.h"
#include "harness/x_input.h"
#include "harness/x_server.h"
#include "harness/x_window.h"
#include "reference_slides.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

using bench::Millis;
using bench::Spread;
using bench::SpreadOf;

void PrintRow(const char* what, const char* unit, const Spread& s) {
  std::printf("  %-34s min %8.1f  median %8.1f  max %8.1f %s\n", what, s.min, s.median, s.max, unit);
}

// Peak resident size so far, in KiB.
long PeakResidentKiB(pid_t pid) { return bench::ProcField(pid, "status", "VmHWM:"); }

class Bench {
 public:
  Bench(std::string player, std::string slides) : player_(std::move(player)), slides_(std::move(slides)) {}

  bool Start(int screen_width = e2e::kScreenWidth, int screen_height = e2e::kScreenHeight) {
    server_.SetScreenSize(screen_width, screen_height);
    std::string err;
    if (!server_.Start(&err)) {
      std::fprintf(stderr, "cannot start the X server: %s\n", err.c_str());
      return false;
    }
    e2e::ReferenceMatcher();  // decoded before any timing starts
    return true;
  }

  // Launches `argv` and returns the milliseconds until its window shows slide 1 (or slide 2,
  // which replaces it within a millisecond in the player), or -1; `scale`: device pixels a
  // pixel of the slides. The process is left running in *process.
  double TimeToSlideOne(const std::vector<std::string>& argv, std::unique_ptr<e2e::ChildProcess>* process,
                        Window* window, double scale = 1) {
    e2e::MovePointer(server_.display(), None, server_.width() - 1, server_.height() - 1);
    e2e::LaunchOptions options;
    options.argv = argv;
    options.env = server_.ClientEnvironment();
    options.stdout_path = server_.scratch_dir() + "/out";
    options.stderr_path = server_.scratch_dir() + "/err";
    std::string err;
    const Clock::time_point exec = Clock::now();
    *process = e2e::ChildProcess::Launch(options, &err);
    if (*process == nullptr) {
      std::fprintf(stderr, "%s: %s\n", argv[0].c_str(), err.c_str());
      return -1;
    }
    if (!e2e::WaitForClientWindow(server_.display(), (*process)->pid(), std::chrono::seconds(20), window)) {
      std::fprintf(stderr, "%s: no window (%s)\n", argv[0].c_str(), e2e::DescribeClients(server_.display()).c_str());
      return -1;
    }
    e2e::SlideWatcher watcher(e2e::WindowCapture(server_.display(), *window), e2e::ReferenceMatcher());
    watcher.SetScale(scale, scale);
    auto first_picture = [](int slide) { return slide == 0 || slide == 1; };
    const auto seen = watcher.RecordUntil(std::chrono::seconds(10), first_picture);
    if (seen.empty() || !first_picture(seen.back().slide)) {
      std::fprintf(stderr, "%s: slide 1 not seen (last %d)\n", argv[0].c_str(), seen.empty() ? -9 : seen.back().slide);
      return -1;
    }
    return Millis(seen.back().time - exec);
  }

  // With `other_player` (another build of the player), it is timed in the same rounds too,
  // so that a change's worth is measured against the same machine as its baseline.
  void CompareStartUp(int runs, const std::string& other_player = "") {
    struct Contender {
      std::string name;
      std::vector<std::string> argv;
      std::vector<double> ms;
    };
    std::vector<Contender> contenders = {{"tovan (all 24 slides decoded)", {player_}, {}}};
    if (!other_player.empty()) contenders.push_back({"other build", {other_player}, {}});
    contenders.push_back({"feh (slide 1 alone)", FehCommand(slides_ + "/01.jpg", false), {}});
    for (int i = 0; i < runs; ++i) {
      // Each round starts with the next program: none always comes right after another.
      std::vector<double> round(contenders.size());
      for (std::size_t k = 0; k < contenders.size(); ++k) {
        const std::size_t c = (i + k) % contenders.size();
        std::unique_ptr<e2e::ChildProcess> process;
        Window window = None;
        round[c] = TimeToSlideOne(contenders[c].argv, &process, &window);
      }
      if (*std::min_element(round.begin(), round.end()) < 0) {
        std::fprintf(stderr, "run %d: slide 1 was not seen by every program\n", i);
        continue;
      }
      for (std::size_t c = 0; c < contenders.size(); ++c) contenders[c].ms.push_back(round[c]);
    }
    if (contenders.front().ms.empty()) return;
    std::printf("start-up: exec to slide 1 on the X server (%zu runs each, alternating)\n",
                contenders.front().ms.size());
    if (!other_player.empty()) std::printf("  other build: %s\n", other_player.c_str());
    for (const Contender& contender : contenders) PrintRow(contender.name.c_str(), "ms", SpreadOf(contender.ms));
    const double feh = SpreadOf(contenders.back().ms).median;
    for (std::size_t c = 0; c + 1 < contenders.size(); ++c) {
      std::printf("  ratio %s / feh (medians): %.2f\n", c == 0 ? "tovan" : "other build",
                  SpreadOf(contenders[c].ms).median / feh);
    }
    if (!other_player.empty()) {
      // Run by run, the two builds met the same moment of the machine: the median of their
      // differences shows a change of a few milliseconds that the spread of either hides.
      std::vector<double> differences;
      for (std::size_t i = 0; i < contenders[0].ms.size(); ++i) {
        differences.push_back(contenders[1].ms[i] - contenders[0].ms[i]);
      }
      const Spread d = SpreadOf(differences);
      std::printf("  other build - tovan, run by run: median %+.1f ms (min %+.1f, p90 %+.1f)\n", d.median, d.min,
                  d.p90);
    }
  }

  void CompareMemory() {
    std::unique_ptr<e2e::ChildProcess> process;
    Window window = None;
    TimeToSlideOne({player_}, &process, &window);
    std::this_thread::sleep_for(std::chrono::seconds(3));  // the show is running by now
    const long player = PeakResidentKiB(process->pid());
    process.reset();

    // feh steps through all 24 slides, keeping each decoded in its cache.
    std::vector<std::string> feh = FehCommand("", true);
    for (int i = 1; i <= 24; ++i) feh.push_back(slides_ + "/" + (i < 10 ? "0" : "") + std::to_string(i) + ".jpg");
    TimeToSlideOne(feh, &process, &window);
    e2e::SlideWatcher watcher(e2e::WindowCapture(server_.display(), window), e2e::ReferenceMatcher());
    const auto seen = watcher.RecordUntil(std::chrono::seconds(30), [](int slide) { return slide == 23; });
    if (seen.empty() || seen.back().slide != 23) std::fprintf(stderr, "feh did not reach slide 24\n");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long feh_all = PeakResidentKiB(process->pid());
    process.reset();

    TimeToSlideOne(FehCommand(slides_ + "/01.jpg", false), &process, &window);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long feh_one = PeakResidentKiB(process->pid());
    process.reset();

    const double pixels_kib = 24.0 * 1024 * 768 * 4 / 1024;
    std::printf("memory: peak resident size\n");
    std::printf("  %-34s %8ld KiB = %.3f x the 24 slides at 4 bytes a pixel (%.0f KiB)\n", "tovan", player,
                player / pixels_kib, pixels_kib);
    std::printf("  %-34s %8ld KiB = %.3f x\n", "feh, all 24 slides cached", feh_all, feh_all / pixels_kib);
    std::printf("  %-34s %8ld KiB\n", "feh, slide 1 alone", feh_one);
    std::printf("  ratio tovan / feh with 24 cached: %.3f\n", static_cast<double>(player) / feh_all);
  }

  // The player at scale 1 and at scale 2 in alternate runs: start-up, and its peak resident
  // size (the first run of each, the show running) against two frames at twice the size.
  void CompareScales(int runs) {
    struct Density {
      const char* name;
      const char* resources;
      double scale;
      std::vector<double> ms;
      long peak_kib = -1;
    } densities[] = {{"tovan at 96 dpi (scale 1)", "Xft.dpi:\t96\n", 1, {}},
                     {"tovan at 192 dpi (scale 2)", "Xft.dpi:\t192\n", 2, {}}};
    std::vector<double> differences;
    for (int i = 0; i < runs; ++i) {
      double round[2] = {-1, -1};
      for (int k = 0; k < 2; ++k) {
        const int d = (i + k) % 2;
        server_.LoadResources(densities[d].resources);
        std::unique_ptr<e2e::ChildProcess> process;
        Window window = None;
        round[d] = TimeToSlideOne({player_}, &process, &window, densities[d].scale);
        if (densities[d].peak_kib < 0 && round[d] >= 0) {
          std::this_thread::sleep_for(std::chrono::seconds(3));  // the show is running by now
          densities[d].peak_kib = PeakResidentKiB(process->pid());
        }
      }
      if (round[0] < 0 || round[1] < 0) {
        std::fprintf(stderr, "run %d: slide 1 was not seen at both scales\n", i);
        continue;
      }
      for (int d = 0; d < 2; ++d) densities[d].ms.push_back(round[d]);
      differences.push_back(round[1] - round[0]);
    }
    if (differences.empty()) return;
    std::printf("start-up at scale 1 and 2: exec to slide 1 on the X server (%zu runs each, alternating)\n",
                differences.size());
    for (const Density& d : densities) PrintRow(d.name, "ms", SpreadOf(d.ms));
    std::printf("  ratio scale 2 / scale 1 (medians): %.2f\n",
                SpreadOf(densities[1].ms).median / SpreadOf(densities[0].ms).median);
    const Spread d = SpreadOf(differences);
    std::printf("  scale 2 - scale 1, run by run: median %+.1f ms (min %+.1f, p90 %+.1f)\n", d.median, d.min, d.p90);
    const double frame_kib = 2036.0 * 1472 * 4 / 1024;
    std::printf("memory: peak resident size at scale 1 and 2\n");
    for (const Density& density : densities) std::printf("  %-34s %8ld KiB\n", density.name, density.peak_kib);
    std::printf("  scale 2 - scale 1: %ld KiB = %.2f frames of 2036 x 1472 (%.0f KiB each)\n",
                densities[1].peak_kib - densities[0].peak_kib,
                (densities[1].peak_kib - densities[0].peak_kib) / frame_kib, frame_kib);
  }

  // At k = 10,000 (scrub mode after one move, which also stops the show): "." steps forward,
  // "/" back. Each press is timed from the moment the X server has it to the first capture
  // that shows the new slide.
  void MeasureLatency(int presses) {
    std::unique_ptr<e2e::ChildProcess> process;
    Window window = None;
    if (TimeToSlideOne({player_}, &process, &window) < 0) return;
    Display* display = server_.display();
    e2e::Activate(display, window);
    e2e::MovePointer(display, window, 400, 300);
    e2e::ClickLeft(display);
    std::this_thread::sleep_for(milliseconds(1500));  // the click waits for the end of a 1 s count
    // The move sets k = 10,000 at the end of the 1 s count now running, not before: a press
    // made sooner would be timed against that count.
    e2e::MovePointer(display, window, 400, 310);
    std::this_thread::sleep_for(milliseconds(1200));
    e2e::SlideWatcher watcher(e2e::WindowCapture(display, window), e2e::ReferenceMatcher());
    std::vector<double> latencies;
    for (int i = 0; i < presses; ++i) {
      const int before = watcher.Shown();
      // The key goes down now and stays down until the change is seen: the character is
      // typed on the press.
      const KeyCode key = XKeysymToKeycode(display, i % 2 == 0 ? XK_period : XK_slash);
      const Clock::time_point pressed = Clock::now();
      XTestFakeKeyEvent(display, key, True, CurrentTime);
      XSync(display, False);
      const auto seen =
          watcher.RecordUntil(milliseconds(1000), [&](int slide) { return slide >= 0 && slide != before; });
      XTestFakeKeyEvent(display, key, False, CurrentTime);
      XSync(display, False);
      if (!seen.empty() && seen.back().slide >= 0 && seen.back().slide != before) {
        latencies.push_back(Millis(seen.back().time - pressed));
        if (latencies.back() > 15) {
          std::fprintf(stderr, "press %d: %.1f ms, %zu sightings:", i, latencies.back(), seen.size());
          for (const auto& s : seen) std::fprintf(stderr, " %d@%.1f", s.slide, Millis(s.time - pressed));
          std::fprintf(stderr, "\n");
        }
      }
      // A pause of a few cycles, at a varying place in the cycle.
      std::this_thread::sleep_for(milliseconds(40 + (i * 7) % 13));
    }
    if (latencies.empty()) return;
    std::printf("latency: key press to the changed slide on screen, cycle ~10 ms (%zu presses)\n", latencies.size());
    const Spread spread = SpreadOf(latencies);
    PrintRow("tovan", "ms", spread);
    std::printf("  90th percentile %.1f ms\n", spread.p90);
  }

 private:
  // feh as a plain viewer: no window decorations of its own, the picture unscaled at its
  // natural size; with `cache_all`, a quick slide show that keeps every picture decoded.
  static std::vector<std::string> FehCommand(const std::string& file, bool cache_all) {
    std::vector<std::string> argv = {"feh", "--no-menus", "--geometry", "1024x768+0+0"};
    if (cache_all) {
      argv.insert(argv.end(), {"--cache-size", "256", "--slideshow-delay", "0.05", "--on-last-slide", "hold"});
    }
    if (!file.empty()) argv.push_back(file);
    return argv;
  }

  std::string player_;
  std::string slides_;
  e2e::XServer server_;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: peer_compare <slides folder> [runs] [another build of the player | scales]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::stoi(argv[2]) : 15;
  Bench bench(TOVAN_BINARY, argv[1]);
  if (argc > 3 && std::string(argv[3]) == "scales") {  // room for the window at twice the size
    if (!bench.Start(2560, 1600)) return 1;
    bench.CompareScales(runs);
    return 0;
  }
  if (!bench.Start()) return 1;
  if (argc > 3) {  // two builds side by side: start-up alone
    bench.CompareStartUp(runs, argv[3]);
    return 0;
  }
  bench.CompareStartUp(runs);
  bench.CompareMemory();
  bench.MeasureLatency(60);
}
