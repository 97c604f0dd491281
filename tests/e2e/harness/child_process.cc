/*
 * Starts a program as leader of its own process group and follows it until it is reaped and the
 * group is empty. Every wait goes through Reap, which records the exit status once; reaped_ then
 * guards signals to the process, and group_gone_ those to the group. Waiting is by polling, except
 * in Kill, which blocks until the leader has been collected.
 */
#include "harness/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <thread>

extern char** environ;

namespace e2e {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

// Splits each entry at its first '=', so "A=b=c" gives the name A and the value "b=c". Keyed by
// name, a change replaces the inherited value instead of adding a second entry; if a name is given
// twice, the later change wins.
std::vector<std::string> MergedEnvironment(const std::vector<std::pair<std::string, std::string>>& changes) {
  std::map<std::string, std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const char* equals = std::strchr(*entry, '=');
    if (equals == nullptr) continue;
    merged[std::string(*entry, static_cast<std::size_t>(equals - *entry))] = equals + 1;
  }
  for (const auto& [name, value] : changes) {
    if (value.empty()) {
      merged.erase(name);
    } else {
      merged[name] = value;
    }
  }
  std::vector<std::string> result;
  for (const auto& [name, value] : merged) result.push_back(name + "=" + value);
  return result;
}

// Builds the null-terminated array that exec expects. The pointers lead into `strings`, which must
// stay alive and unchanged while they are used.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::string ExitStatus::Describe() const {
  if (exited) return "exit status " + std::to_string(code);
  return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

std::unique_ptr<ChildProcess> ChildProcess::Launch(const LaunchOptions& options, std::string* err) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, options.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, options.stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

  // A group of its own, and the default reaction to the signals a test may send, whatever
  // the test runner blocked or ignored.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // Group 0 means a group numbered after the child's own pid, which is why -pid_ addresses the
  // whole group later.
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGUSR1}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaults);

  std::vector<std::string> argv = options.argv;
  std::vector<std::string> env = MergedEnvironment(options.env);
  std::vector<char*> argv_pointers = Pointers(argv);
  std::vector<char*> env_pointers = Pointers(env);
  pid_t pid = 0;
  // The error number is the return value, not errno.
  const int result =
      posix_spawnp(&pid, argv_pointers[0], &files, &attributes, argv_pointers.data(), env_pointers.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  if (result != 0) {
    *err = "cannot start " + options.argv[0] + ": " + std::strerror(result);
    return nullptr;
  }
  return std::unique_ptr<ChildProcess>(new ChildProcess(pid));
}

ChildProcess::~ChildProcess() { Kill(); }

// With WNOHANG this is a poll, with 0 it blocks. An interrupted wait returns false, so callers
// loop. Once reaped, waitpid is not called again, as the pid may by then belong to another
// process.
bool ChildProcess::Reap(int options) {
  if (reaped_) return true;
  int raw = 0;
  const pid_t result = waitpid(pid_, &raw, options);
  if (result == pid_) {
    reaped_ = true;
    status_.exited = WIFEXITED(raw);
    status_.code = WIFEXITED(raw) ? WEXITSTATUS(raw) : 0;
    status_.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  } else if (result < 0 && errno != EINTR) {
    reaped_ = true;  // not our child any more: nothing left to wait for
    status_ = ExitStatus{};
  }
  return reaped_;
}

bool ChildProcess::Running() { return !Reap(WNOHANG); }

// Polls before looking at the clock, so a zero timeout still notices a process that has ended.
// *status is written only on success.
bool ChildProcess::WaitForExit(std::chrono::milliseconds timeout, ExitStatus* status) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!Reap(WNOHANG)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  *status = status_;
  return true;
}

void ChildProcess::Signal(int signal) {
  if (!reaped_) kill(pid_, signal);
}

void ChildProcess::Kill() {
  // The group may outlive its leader (a child it started), so it is killed even after the
  // leader has been reaped.
  if (!group_gone_) kill(-pid_, SIGKILL);
  // Goes round again only when a signal interrupts the wait.
  while (!Reap(0)) {
  }
  // Asked only after the reaping, because an uncollected leader still counts as a member of its
  // group. Signal 0 delivers nothing and merely tests for existence.
  if (!group_gone_ && kill(-pid_, 0) != 0 && errno == ESRCH) group_gone_ = true;
}

// The wait ends with the leader, so Kill follows even a prompt exit, to take group members that
// ignored SIGTERM.
void ChildProcess::Stop(std::chrono::milliseconds grace) {
  if (!group_gone_) kill(-pid_, SIGTERM);
  ExitStatus ignored;
  WaitForExit(grace, &ignored);
  Kill();
}

bool ChildProcess::GroupGone(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Without this, a leader that ended but was not collected would keep the group alive until the
    // timeout.
    Reap(WNOHANG);
    if (reaped_ && kill(-pid_, 0) != 0 && errno == ESRCH) group_gone_ = true;
    if (group_gone_) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace e2e
