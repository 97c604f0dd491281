#pragma once
// The unprivileged user the Wayland sessions run as: sway refuses to run as root, and a
// Wayland socket belongs to the user whose session it is, so the programs under test run as
// that user too. The tests run as root (as CI does) and make the user on first use.

#include <sys/types.h>

#include <string>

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

}  // namespace e2e
