#pragma once
// A program the tests start: the X server, the window manager, the player. Each runs in a
// process group of its own, so that killing the group also takes whatever it started, and a
// test can check afterwards that nothing of it is left.

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

// How a process ended: an exit status, or the signal that killed it.
struct ExitStatus {
  bool exited = false;  // true: ended through exit(), with `code`
  int code = 0;
  int signal = 0;                // set when it was killed by a signal
  std::string Describe() const;  // "exit status 0", "killed by signal 9 (Killed)"
};

struct LaunchOptions {
  std::vector<std::string> argv;  // argv[0] is looked up on PATH unless it holds a '/'
  // Changes to the test program's own environment: NAME, value; an empty value removes NAME.
  std::vector<std::pair<std::string, std::string>> env;
  std::string stdout_path;  // created or truncated; standard input is /dev/null
  std::string stderr_path;
};

class ChildProcess {
 public:
  // Starts the program, or returns null and says why in *err.
  static std::unique_ptr<ChildProcess> Launch(const LaunchOptions& options, std::string* err);

  ~ChildProcess();  // Kill(): a child never outlives the test that started it
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }

  // True while the process has not ended (it is reaped as soon as it has).
  bool Running();

  // Waits for the process to end, at most `timeout`. False if it is still running then.
  bool WaitForExit(std::chrono::milliseconds timeout, ExitStatus* status);

  // Sends `signal` to the process alone (not its group).
  void Signal(int signal);

  // SIGKILL to the whole group, then reaps the process. Safe to call again.
  void Kill();

  // SIGTERM to the whole group, so that a server can remove its lock files; SIGKILL if it
  // has not ended within `grace`.
  void Stop(std::chrono::milliseconds grace);

  // True once no process of the group is left, waiting up to `timeout` for the kernel to
  // finish tearing down processes already killed.
  bool GroupGone(std::chrono::milliseconds timeout);

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  bool Reap(int options);  // waitpid; true once the process has been reaped

  pid_t pid_;  // also the process group id
  bool reaped_ = false;
  // Once the group is seen empty its id may be reused by an unrelated process: never signal
  // it again.
  bool group_gone_ = false;
  ExitStatus status_;
};

}  // namespace e2e
