#pragma once
// sway 1.7 headless, a whole Wayland desktop for a test program: run as the session's
// unprivileged user, with a runtime folder of its own (XDG_RUNTIME_DIR, mode 0700, the user's)
// that holds its sockets, its own configuration (no user's, no Xwayland, no bar, one output of
// 1280 x 1024 logical pixels at the scale asked for, whole or not) and the pixman renderer, so that it needs
// no GPU. Programs join it as the same user, in a clean environment of the session's.

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "harness/child_process.h"
#include "harness/session_user.h"
#include "harness/sway_tree.h"

namespace e2e {

// The output's size in logical pixels, whatever its scale.
inline constexpr int kOutputWidth = 1280;
inline constexpr int kOutputHeight = 1024;

class SwaySession {
 public:
  SwaySession() = default;
  ~SwaySession();  // Stop()
  SwaySession(const SwaySession&) = delete;
  SwaySession& operator=(const SwaySession&) = delete;

  // Starts sway as `user` (made if missing) with its output at `scale`, and returns once the
  // output is up as configured. False, with the reason and sway's log in *err, otherwise.
  bool Start(const std::string& user, double scale, std::string* err);
  // Ends sway (its IPC "exit", then signals if it hangs) and removes the runtime folder.
  // False if anything of sway was still left to kill.
  bool Stop();

  // Starts `argv` as the session's user in a process group of its own, its standard input
  // /dev/null, its output to the files given; the environment is the session's (PATH, LANG,
  // XDG_RUNTIME_DIR, WAYLAND_DISPLAY) and `env` (NAME, value) alone. The process dies with
  // the test program.
  std::unique_ptr<ChildProcess> Launch(const std::vector<std::string>& argv,
                                       const std::vector<std::pair<std::string, std::string>>& env,
                                       const std::string& stdout_path, const std::string& stderr_path,
                                       std::string* err) const;

  // A new folder in the runtime folder that belongs to the session's user (a HOME, say).
  std::string MakeUserFolder(const std::string& name, std::string* err) const;

  // The window of the program `pid` as sway's tree has it now; false if it has none.
  bool FindWindow(int pid, SwayWindow* window, std::string* err) const;

  double scale() const { return scale_; }
  const SessionUser& user() const { return user_; }
  const std::string& runtime_dir() const { return runtime_dir_; }
  const std::string& wayland_display() const { return wayland_display_; }  // "wayland-1"
  std::string wayland_socket() const { return runtime_dir_ + "/" + wayland_display_; }
  std::string ipc_socket() const { return runtime_dir_ + "/sway-ipc.sock"; }
  std::chrono::milliseconds start_time() const { return start_time_; }  // spawn to output up
  std::string Log() const;                                              // sway's own output, for failure messages

 private:
  bool WriteConfig(std::string* err) const;
  bool AwaitOutput(std::string* err) const;

  SessionUser user_;
  double scale_ = 1;
  std::string runtime_dir_;
  std::string wayland_display_;
  std::unique_ptr<ChildProcess> sway_;
  std::chrono::milliseconds start_time_{0};
};

}  // namespace e2e
