/*
 * Runs weston as a separate user inside a fresh temporary folder, which holds its socket, its logs
 * and its home. Start has to succeed before Launch, which places each program in that same folder
 * and on that same socket. A Start that fails leaves what it had made so far in the members, and
 * Stop, which the destructor also calls, clears it away.
 */
#include "harness/weston_session.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness/sway_session.h"
#include "harness/wait_until.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

constexpr char kSocket[] = "wayland-weston";
// llvmpipe's start-up is most of weston's, a second or two on a loaded machine.
constexpr milliseconds kStartTimeout{30000};

}  // namespace

WestonSession::~WestonSession() { Stop(); }

bool WestonSession::Start(const std::string& user, const std::string& x_display, int scale, std::string* err) {
  if (!EnsureSessionUser(user, &user_, err)) return false;
  char pattern[] = "/tmp/tovan-weston-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    *err = std::string("cannot make the runtime folder: ") + std::strerror(errno);
    return false;
  }
  // Stored before the next step that can fail, so that Stop finds the folder to remove whichever
  // return is taken below.
  runtime_dir_ = pattern;
  if (!HandOver(runtime_dir_, user_, 0700, err)) return false;

  const Environment env = {{"PATH", "/usr/local/bin:/usr/bin:/bin"},
                           {"HOME", runtime_dir_},
                           {"LANG", "C.UTF-8"},
                           {"XDG_RUNTIME_DIR", runtime_dir_},
                           {"DISPLAY", x_display}};
  LaunchOptions options;
  options.argv =
      AsUser(user_, env,
             {"weston", "--backend=x11-backend.so", "--no-config", "--idle-time=0", "--socket=" + std::string(kSocket),
              "--width=" + std::to_string(kOutputWidth), "--height=" + std::to_string(kOutputHeight),
              "--scale=" + std::to_string(scale), "--log=" + runtime_dir_ + "/weston.log"});
  // Both streams share one file, which Log() reads back after weston's own log.
  options.stdout_path = runtime_dir_ + "/weston.out";
  options.stderr_path = runtime_dir_ + "/weston.out";
  weston_ = ChildProcess::Launch(options, err);
  if (weston_ == nullptr) return false;
  const std::string socket = runtime_dir_ + "/" + kSocket;
  // An exit ends the wait early instead of using up the 30 seconds; the second Running() then
  // turns that exit into a failure, even if the socket file exists.
  if (!WaitUntil(kStartTimeout, [&] { return !weston_->Running() || access(socket.c_str(), F_OK) == 0; }) ||
      !weston_->Running()) {
    *err = "weston did not start; its log:\n" + Log();
    return false;
  }
  // The socket shows only that weston listens, so the renderer is read from its log.
  if (Log().find("Using gl renderer") == std::string::npos) {
    *err = "weston does not draw with its GL renderer; its log:\n" + Log();
    return false;
  }
  return true;
}

void WestonSession::Stop() {
  if (weston_ != nullptr) {
    weston_->Stop(milliseconds(3000));
    weston_->GroupGone(milliseconds(5000));
    weston_.reset();
  }
  if (!runtime_dir_.empty()) {
    // The error_code overload reports failure without throwing, which matters because the
    // destructor comes through here.
    std::error_code ignored;
    std::filesystem::remove_all(runtime_dir_, ignored);
    // With the path empty and weston_ reset, a second Stop does nothing.
    runtime_dir_.clear();
  }
}

std::unique_ptr<ChildProcess> WestonSession::Launch(const std::vector<std::string>& argv, const Environment& env,
                                                    const std::string& stdout_path, const std::string& stderr_path,
                                                    std::string* err) const {
  return LaunchInSession(user_, runtime_dir_, kSocket, argv, env, stdout_path, stderr_path, err);
}

std::string WestonSession::Log() const {
  std::stringstream text;
  text << std::ifstream(runtime_dir_ + "/weston.log").rdbuf() << std::ifstream(runtime_dir_ + "/weston.out").rdbuf();
  return text.str();
}

}  // namespace e2e
