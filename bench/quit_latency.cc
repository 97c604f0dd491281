// How long the player takes to end once it is told to, at the start-up pace (counts of a
// second): Escape and a close from the frame through the X server, SIGTERM straight to the
// process. Each quit comes at a different moment of the count under way, from 0 to 1 s after
// the show's first change of slide. Timed from the moment the server (or the kernel) has it
// to the moment the process has ended.
//
//   quit_latency [runs] [another build of the player, timed in the same rounds]
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.h"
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

enum class Way { kEscape, kCloseFromFrame, kSigterm };
const char* const kWayNames[] = {"Escape", "close from the frame", "SIGTERM"};

// Starts `player`, waits for the first cycle, quits it `phase` into a count the way told and
// returns the milliseconds until the process ended, or -1.
double TimeQuit(e2e::XServer& server, const std::string& player, Way way, milliseconds phase) {
  Display* display = server.display();
  e2e::MovePointer(display, None, e2e::kScreenWidth - 1, e2e::kScreenHeight - 1);
  e2e::LaunchOptions options;
  options.argv = {player};
  options.env = server.ClientEnvironment();
  options.stdout_path = server.scratch_dir() + "/out";
  options.stderr_path = server.scratch_dir() + "/err";
  std::string err;
  std::unique_ptr<e2e::ChildProcess> process = e2e::ChildProcess::Launch(options, &err);
  Window window = None;
  if (process == nullptr || !e2e::WaitForClientWindow(display, process->pid(), std::chrono::seconds(20), &window)) {
    std::fprintf(stderr, "%s: no window %s\n", player.c_str(), err.c_str());
    return -1;
  }
  e2e::Activate(display, window);
  e2e::SlideWatcher watcher(e2e::WindowCapture(display, window), e2e::ReferenceMatcher());
  // Slide 2 comes with the first cycle; the next change starts a count of a second.
  watcher.RecordUntil(std::chrono::seconds(5), [](int slide) { return slide > 0; });
  watcher.RecordUntil(std::chrono::seconds(3), [](int slide) { return slide > 1; });
  std::this_thread::sleep_for(phase);

  // Escape is pressed alone and let go only once the player has ended: the harness's key tap
  // holds a key for some milliseconds, which would be timed as the player's own.
  const KeyCode escape = XKeysymToKeycode(display, XK_Escape);
  Clock::time_point sent;
  switch (way) {
    case Way::kEscape:
      sent = Clock::now();
      XTestFakeKeyEvent(display, escape, True, CurrentTime);
      XFlush(display);
      break;
    case Way::kCloseFromFrame:
      sent = Clock::now();
      e2e::CloseFromFrame(display, window);
      XSync(display, False);
      break;
    case Way::kSigterm:
      sent = Clock::now();
      process->Signal(SIGTERM);
      break;
  }
  const Clock::time_point deadline = sent + std::chrono::seconds(5);
  while (process->Running() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::microseconds(200));
  const Clock::time_point ended = Clock::now();
  if (way == Way::kEscape) {
    XTestFakeKeyEvent(display, escape, False, CurrentTime);
    XSync(display, False);
  }
  if (process->Running()) {
    std::fprintf(stderr, "%s: still running 5 s after %s\n", player.c_str(), kWayNames[static_cast<int>(way)]);
    return -1;
  }
  return bench::Millis(ended - sent);
}

}  // namespace

int main(int argc, char* argv[]) {
  const int runs = argc > 1 ? std::stoi(argv[1]) : 8;
  std::vector<std::string> players = {TOVAN_BINARY};
  if (argc > 2) players.push_back(argv[2]);
  e2e::XServer server;
  std::string err;
  if (!server.Start(&err)) {
    std::fprintf(stderr, "cannot start the X server: %s\n", err.c_str());
    return 1;
  }
  e2e::ReferenceMatcher();  // decoded before any timing starts

  std::vector<std::vector<std::vector<double>>> ms(players.size(), std::vector<std::vector<double>>(3));
  for (int run = 0; run < runs; ++run) {
    const milliseconds phase((run * 997 / runs) % 1000);
    for (int way = 0; way < 3; ++way) {
      for (std::size_t p = 0; p < players.size(); ++p) {
        const std::size_t player = (p + run) % players.size();  // neither always goes first
        const double quit = TimeQuit(server, players[player], static_cast<Way>(way), phase);
        if (quit >= 0) ms[player][way].push_back(quit);
      }
    }
  }
  std::printf(
      "quit: from the quit reaching the X server or the process to the process's end,\n"
      "at the start-up pace, quits spread over the count (%d runs)\n",
      runs);
  for (std::size_t p = 0; p < players.size(); ++p) {
    std::printf("  %s\n", p == 0 ? "tovan" : ("other build: " + players[p]).c_str());
    for (int way = 0; way < 3; ++way) {
      if (ms[p][way].empty()) continue;
      const bench::Spread s = bench::SpreadOf(ms[p][way]);
      std::printf("    %-22s min %7.1f  median %7.1f  max %7.1f ms\n", kWayNames[way], s.min, s.median, s.max);
    }
  }
}
