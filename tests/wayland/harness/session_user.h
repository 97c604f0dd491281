#pragma once
// The unprivileged user the Wayland sessions run as: sway refuses to run as root, and a
// Wayland socket belongs to the user whose session it is, so the programs under test run as
// that user too. The tests run as root (as CI does) and make the user on first use.

#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "harness/child_process.h"

namespace e2e {

struct SessionUser {
  std::string name;
  uid_t uid = 0;
  gid_t gid = 0;
};

// The system user `name` (with a group of its own, no home, no login shell), made with useradd
// if there is none yet; a run that finds it made by another meanwhile takes that one. False,
// with the reason in *err, if the test does not run as root or the user cannot be made.
bool EnsureSessionUser(const std::string& name, SessionUser* user, std::string* err);

// Gives `path` to `user` with `mode`; false, with the reason in *err, if that fails.
bool HandOver(const std::string& path, const SessionUser& user, mode_t mode, std::string* err);

using Environment = std::vector<std::pair<std::string, std::string>>;

// The command that runs `argv` as `user` with only `env` for environment: env(1) clears the
// caller's own, setpriv(1) drops root, and the parent-death signal ends the program with the
// test program, however that ends.
std::vector<std::string> AsUser(const SessionUser& user, const Environment& env, const std::vector<std::string>& argv);

// Starts `argv` as `user` in a process group of its own, its standard input /dev/null, its
// output to the files given, in a Wayland session's environment: PATH, LANG, XDG_RUNTIME_DIR,
// WAYLAND_DISPLAY, and `env` alone.
std::unique_ptr<ChildProcess> LaunchInSession(const SessionUser& user, const std::string& runtime_dir,
                                              const std::string& wayland_display, const std::vector<std::string>& argv,
                                              const Environment& env, const std::string& stdout_path,
                                              const std::string& stderr_path, std::string* err);

}  // namespace e2e
