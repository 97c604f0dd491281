#pragma once
// The real tovan binary on a test's X server, seen and steered from outside: its window,
// what the window shows, and real keyboard and mouse input through the server.

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "harness/child_process.h"
#include "harness/slide_watcher.h"
#include "harness/x_server.h"

namespace e2e {

// The path of the player binary under test: this build's own, or the Windows build's
// tovan.exe where the environment names it in TOVAN_E2E_WINDOWS_PLAYER (run under Wine).
std::string PlayerBinary();

// True when the player under test is the Windows build.
bool PlayerIsWindows();

// The command that starts the player, and what it adds to the environment.
std::vector<std::string> PlayerCommand();
std::vector<std::pair<std::string, std::string>> PlayerEnvironment();

// The DPI of a desktop at the layout's own scale.
inline constexpr int kLayoutDpi = 96;

// How a player that ends by itself at once ended: its status and what it printed.
struct PlayerRun {
  ExitStatus status;
  std::string output;  // standard output
  std::string errors;  // standard error
};

// Runs the player with `arguments` where no display answers (DISPLAY names none, no
// WAYLAND_DISPLAY), with XDG_RUNTIME_DIR set to a private directory or, if not
// `runtime_dir`, unset; waits up to 10 s for it to end. False, with the reason in *err, if it
// could not be started or still ran.
bool RunWithoutDisplay(const std::vector<std::string>& arguments, bool runtime_dir, PlayerRun* run, std::string* err);

class Player {
 public:
  explicit Player(XServer& server);
  ~Player();  // kills the player if it still runs
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Makes Launch() start the player under `command` (a checker such as valgrind, with its
  // options; the player's path is appended), which slows everything it does by up to
  // `slowdown` times: start-up and readiness are waited for that much longer. Call it before
  // Launch().
  void RunUnder(std::vector<std::string> command, int slowdown);

  // Makes Launch() start the Windows build on a desktop at `dpi` dots per inch (a Wine prefix
  // of its own, made on first use); the X desktop says its DPI in the X server's resources.
  // Call it before Launch().
  void UseDesktopDpi(int dpi) { desktop_dpi_ = dpi; }

  // Makes Launch() leave the pointer resting at (x, y) of the screen, where the window may
  // open over it, instead of parking it where the window will not be. Before Launch().
  void RestPointerAt(int x, int y) { pointer_rest_ = {x, y}; }

  // Makes Launch() start the player with `name` set to `value` in its environment, as a
  // desktop session may set it. Before Launch().
  void SetEnvironment(std::string name, std::string value) {
    environment_.emplace_back(std::move(name), std::move(value));
  }

  // Parks the pointer in the screen's bottom-right corner, where the window will not be (a
  // pointer moved over the window would set the pace), unless told where it rests, and starts
  // the player. Returns once its
  // window is viewable; false, with the reason in *err, if it is not within some seconds.
  bool Launch(std::string* err);

  // After Launch(): waits until the window has the keyboard focus and the show is past
  // loading, in its first cycle or later.
  bool AwaitReady(std::string* err);

  // Reads the window's size again and watches its slide area as the player draws it there:
  // fitted to the client area (Launch() does it for the size the window comes up at).
  void FollowWindowSize();

  Window window() const { return window_; }
  bool launched() const { return process_ != nullptr; }
  ChildProcess& process() { return *process_; }
  SlideWatcher& watcher() { return *watcher_; }

  // The player's standard error so far, for failure messages.
  std::string ErrorOutput() const;

  // Kills the player's process group if it still runs; then true if no process of it is
  // left. True as well when the player was never launched.
  bool KillAndCheckNothingLeft();

 private:
  XServer& server_;
  std::vector<std::string> wrapper_;  // RunUnder()'s command; empty: the player alone
  int slowdown_ = 1;
  int desktop_dpi_ = kLayoutDpi;
  std::optional<std::pair<int, int>> pointer_rest_;               // RestPointerAt()
  std::vector<std::pair<std::string, std::string>> environment_;  // SetEnvironment()
  std::unique_ptr<ChildProcess> process_;
  Window window_ = None;
  std::unique_ptr<SlideWatcher> watcher_;
};

}  // namespace e2e
