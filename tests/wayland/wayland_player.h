#pragma once
// The player on a test's sway session, seen and steered from outside: its window as sway's
// tree describes it, the slides it shows as the output shows them, its standard error.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "harness/child_process.h"
#include "harness/screen_copy.h"
#include "harness/slide_watcher.h"
#include "harness/sway_session.h"
#include "harness/sway_tree.h"

namespace e2e {

class WaylandPlayer {
 public:
  // `binary`: the player, in a place the session's user can run it from.
  WaylandPlayer(const SwaySession& session, ScreenCopy& screen, std::string binary);
  ~WaylandPlayer();  // kills the player if it still runs
  WaylandPlayer(const WaylandPlayer&) = delete;
  WaylandPlayer& operator=(const WaylandPlayer&) = delete;

  // Makes Launch() start the player with `name` set to `value` in its environment. Before
  // Launch().
  void SetEnvironment(std::string name, std::string value) {
    environment_.emplace_back(std::move(name), std::move(value));
  }

  // Starts the player as a desktop would: the session's WAYLAND_DISPLAY and XDG_RUNTIME_DIR,
  // a HOME of its own, no DISPLAY and no SDL_VIDEODRIVER, so it has to find Wayland by
  // itself. Returns once its window is mapped and focused and sway's geometry of it has
  // settled; false, with the reason in *err, if that does not happen within some seconds.
  bool Launch(std::string* err);

  // After Launch(): waits until the show is past loading, in its first cycle or later.
  bool AwaitReady(std::string* err);

  const SwayWindow& window() const { return window_; }
  bool launched() const { return process_ != nullptr; }
  ChildProcess& process() { return *process_; }
  SlideWatcher& watcher() { return *watcher_; }

  // The player's standard error so far.
  std::string ErrorOutput() const;

  // Kills the player's process group if it still runs; then true if no process of it is
  // left. True as well when the player was never launched.
  bool KillAndCheckNothingLeft();

 private:
  bool AwaitWindow(std::string* err);
  bool Capture(const ScreenRect& device_area, Image* image);

  const SwaySession& session_;
  ScreenCopy& screen_;
  std::string binary_;
  std::string folder_;                                            // its HOME and output files
  std::vector<std::pair<std::string, std::string>> environment_;  // SetEnvironment()
  std::unique_ptr<ChildProcess> process_;
  SwayWindow window_;
  std::unique_ptr<SlideWatcher> watcher_;
};

}  // namespace e2e
