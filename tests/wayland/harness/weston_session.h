#pragma once
// weston 10 as a Wayland desktop of a compositor that copies what its clients draw: its GL
// renderer (Mesa's software rasterizer where there is no GPU) takes each shared-memory buffer
// into a texture and gives it back as it draws, as GPU compositors do, where sway's pixman
// renderer reads the client's memory until the next buffer comes. It runs in a window of an X
// server (its X11 backend): the headless backend has no seat, and SDL 2.26 cannot start on a
// display without one. Run as the session's user, with a runtime folder of its own, one
// output of 1280 x 1024 logical pixels at the scale asked for, and no user's configuration.

#include <memory>
#include <string>
#include <vector>

#include "harness/child_process.h"
#include "harness/session_user.h"

namespace e2e {

class WestonSession {
 public:
  WestonSession() = default;
  ~WestonSession();  // Stop()
  WestonSession(const WestonSession&) = delete;
  WestonSession& operator=(const WestonSession&) = delete;

  // Starts weston as `user` (made if missing) on the X server `x_display` (which must let the
  // user in, and be big enough for the output at `scale`), and returns once it listens with its
  // GL renderer. False, with the reason and weston's log in *err, otherwise.
  bool Start(const std::string& user, const std::string& x_display, int scale, std::string* err);
  // Ends weston and removes the runtime folder.
  void Stop();

  // As SwaySession::Launch.
  std::unique_ptr<ChildProcess> Launch(const std::vector<std::string>& argv, const Environment& env,
                                       const std::string& stdout_path, const std::string& stderr_path,
                                       std::string* err) const;

  const SessionUser& user() const { return user_; }
  const std::string& runtime_dir() const { return runtime_dir_; }
  std::string Log() const;  // weston's own, for failure messages

 private:
  SessionUser user_;
  std::string runtime_dir_;
  std::unique_ptr<ChildProcess> weston_;
};

}  // namespace e2e
