/*
 * Finds or makes an unprivileged account, gives files to it and launches commands under its ids.
 * EnsureSessionUser has to succeed first: HandOver and AsUser take the uid and gid as they find
 * them, and those of a default SessionUser are 0, which is root. LaunchInSession adds the
 * session's variables, has AsUser fold everything into one argument list and leaves the spawning
 * to ChildProcess.
 */
#include "harness/session_user.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "harness/child_process.h"

namespace e2e {
namespace {

// getpwnam returns static storage that a later lookup may overwrite, so the ids are copied out at
// once. *user stays as it was if there is no entry.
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
  options.argv = {"useradd",          "--system",          "--user-group",
                  "--no-create-home", "--home-dir",        "/nonexistent",
                  "--shell",          "/usr/sbin/nologin", name};
  options.stdout_path = "/dev/null";
  options.stderr_path = "/dev/null";
  std::unique_ptr<ChildProcess> useradd = ChildProcess::Launch(options, err);
  ExitStatus status;
  if (useradd != nullptr) useradd->WaitForExit(std::chrono::seconds(30), &status);
  // This second lookup decides, not useradd's exit status, which only serves the message below.
  if (Find(name, user)) return true;
  *err = "cannot make the user " + name + " (useradd: " + status.Describe() + ")";
  return false;
}

bool HandOver(const std::string& path, const SessionUser& user, mode_t mode, std::string* err) {
  // chown goes first because it can clear set-id bits that chmod would have set. If it fails,
  // chmod is not tried, so errno belongs to the call that failed.
  if (chown(path.c_str(), user.uid, user.gid) != 0 || chmod(path.c_str(), mode) != 0) {
    *err = "cannot hand " + path + " to " + user.name + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

std::vector<std::string> AsUser(const SessionUser& user, const Environment& env, const std::vector<std::string>& argv) {
  std::vector<std::string> command = {"/usr/bin/env", "-i"};
  for (const auto& [name, value] : env) command.push_back(name + "=" + value);
  // env and setpriv each replace themselves with the next command, so the launched pid ends up as
  // the program's own. For uid 990 and argv {"sway"} the tail reads: setpriv --reuid=990 ... --
  // sway. The "--" keeps setpriv from taking the program's options for its own.
  for (const std::string& word :
       {std::string("/usr/bin/setpriv"), "--reuid=" + std::to_string(user.uid), "--regid=" + std::to_string(user.gid),
        std::string("--clear-groups"), std::string("--pdeathsig=TERM"), std::string("--")}) {
    command.push_back(word);
  }
  command.insert(command.end(), argv.begin(), argv.end());
  return command;
}

std::unique_ptr<ChildProcess> LaunchInSession(const SessionUser& user, const std::string& runtime_dir,
                                              const std::string& wayland_display, const std::vector<std::string>& argv,
                                              const Environment& env, const std::string& stdout_path,
                                              const std::string& stderr_path, std::string* err) {
  Environment all = {{"PATH", "/usr/local/bin:/usr/bin:/bin"},
                     {"LANG", "C.UTF-8"},
                     {"XDG_RUNTIME_DIR", runtime_dir},
                     {"WAYLAND_DISPLAY", wayland_display}};
  // The caller's entries go last because env(1) applies assignments in order: a second LANG here
  // replaces C.UTF-8.
  all.insert(all.end(), env.begin(), env.end());
  LaunchOptions options;
  options.argv = AsUser(user, all, argv);
  options.stdout_path = stdout_path;
  options.stderr_path = stderr_path;
  return ChildProcess::Launch(options, err);
}

}  // namespace e2e
