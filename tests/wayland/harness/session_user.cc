#include "harness/session_user.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>

#include "harness/child_process.h"

namespace e2e {
namespace {

bool Find(const std::string& name, SessionUser* user) {
  const passwd* entry = getpwnam(name.c_str());
  if (entry == nullptr) return false;
  *user = SessionUser{name, entry->pw_uid, entry->pw_gid};
  return true;
}

}  // namespace

bool EnsureSessionUser(const std::string& name, SessionUser* user, std::string* err) {
  if (geteuid() != 0) {
    *err = "the Wayland tests run sway as the user " + name + ", which takes root";
    return false;
  }
  if (Find(name, user)) return true;
  LaunchOptions options;
  options.argv = {"useradd", "--system", "--user-group", "--no-create-home", "--home-dir", "/nonexistent",
                  "--shell", "/usr/sbin/nologin", name};
  options.stdout_path = "/dev/null";
  options.stderr_path = "/dev/null";
  std::unique_ptr<ChildProcess> useradd = ChildProcess::Launch(options, err);
  ExitStatus status;
  if (useradd != nullptr) useradd->WaitForExit(std::chrono::seconds(30), &status);
  if (Find(name, user)) return true;
  *err = "cannot make the user " + name + " (useradd: " + status.Describe() + ")";
  return false;
}

}  // namespace e2e
