/*
 * Brings up a headless sway in a temporary folder, lets programs join it and takes it down again.
 * Start goes through the account, the folder, the configuration, the process, the ready file and
 * the output in that order, and returns at the first failure. What it had made by then stays for
 * Stop, which the destructor calls too. The configuration, the logs, the ready file and the IPC
 * socket are all found through runtime_dir_, and launching programs or asking for windows needs a
 * Start that succeeded.
 */
#include "harness/sway_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "harness/sway_ipc.h"
#include "harness/wait_until.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

// On a loaded machine sway starts in a few hundred milliseconds; this is room to spare.
constexpr milliseconds kStartTimeout{20000};
// Limits two waits in a row in Stop(): for the IPC connection to close, then for the process to
// end.
constexpr milliseconds kExitTimeout{3000};

// A missing file reads as an empty string, so Log() works even before sway has written anything.
std::string ReadFile(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

}  // namespace

SwaySession::~SwaySession() { Stop(); }

bool SwaySession::Start(const std::string& user, double scale, std::string* err) {
  const auto started = std::chrono::steady_clock::now();
  // Set before the steps below because WriteConfig and AwaitOutput both work from it.
  scale_ = scale;
  if (!EnsureSessionUser(user, &user_, err)) return false;
  char pattern[] = "/tmp/tovan-wayland-XXXXXX";
  // mkdtemp fills in the X's in place and makes the folder with mode 0700 for the caller, root, so
  // sway could not enter it without the HandOver below.
  if (mkdtemp(pattern) == nullptr) {
    *err = std::string("cannot make the runtime folder: ") + std::strerror(errno);
    return false;
  }
  // Set only once the folder exists, since Stop() deletes whatever this names.
  runtime_dir_ = pattern;
  if (!HandOver(runtime_dir_, user_, 0700, err) || !WriteConfig(err)) return false;

  // No WAYLAND_DISPLAY: sway picks its socket's name itself and tells it in the ready file.
  const Environment env = {
      {"PATH", "/usr/local/bin:/usr/bin:/bin"}, {"HOME", runtime_dir_},     {"LANG", "C.UTF-8"},
      {"XDG_RUNTIME_DIR", runtime_dir_},        {"SWAYSOCK", ipc_socket()}, {"WLR_BACKENDS", "headless"},
      {"WLR_LIBINPUT_NO_DEVICES", "1"},         {"WLR_RENDERER", "pixman"}};
  LaunchOptions options;
  options.argv = AsUser(user_, env, {"sway", "--config", runtime_dir_ + "/sway.config"});
  options.stdout_path = runtime_dir_ + "/sway.log";
  options.stderr_path = runtime_dir_ + "/sway.log.err";
  sway_ = ChildProcess::Launch(options, err);
  if (sway_ == nullptr) return false;

  // The configuration's exec line writes ready.part and renames it, so a ready file that exists is
  // complete. The wait also stops when sway dies, and Running() is asked again afterwards: a ready
  // file left by a sway that has since ended is no success.
  const std::string ready = runtime_dir_ + "/ready";
  if (!WaitUntil(kStartTimeout, [&] { return !sway_->Running() || access(ready.c_str(), F_OK) == 0; }) ||
      !sway_->Running()) {
    *err = "sway did not start (" + std::string(sway_->Running() ? "no ready file in time" : "it ended") +
           "); its log:\n" + Log();
    return false;
  }
  std::istringstream lines(ReadFile(ready));
  for (std::string line; std::getline(lines, line);) {
    // The prefix is 16 characters long: "WAYLAND_DISPLAY=wayland-1" gives "wayland-1".
    if (line.rfind("WAYLAND_DISPLAY=", 0) == 0) wayland_display_ = line.substr(16);
  }
  if (wayland_display_.empty()) {
    *err = "sway's environment names no WAYLAND_DISPLAY";
    return false;
  }
  if (!AwaitOutput(err)) return false;
  start_time_ = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - started);
  return true;
}

bool SwaySession::WriteConfig(std::string* err) const {
  const std::string path = runtime_dir_ + "/sway.config";
  std::ofstream config(path);
  // The resolution is in device pixels, so the logical size stays the same at any scale: 1.25
  // gives 1600x1280 and 2 gives 2560x2048. Position 0 0 makes places on the output and in the
  // layout the same.
  config << "# The Wayland end-to-end tests' own desktop: one output, no Xwayland, no bar.\n"
         << "xwayland disable\n"
         << "output HEADLESS-1 resolution " << std::lround(kOutputWidth * scale_) << "x"
         << std::lround(kOutputHeight * scale_) << " position 0 0 scale " << scale_
         << "\n"
         // Commands given with exec run once the output is up; the child has sway's
         // environment, WAYLAND_DISPLAY included.
         << "exec env > \"$XDG_RUNTIME_DIR/ready.part\" && mv \"$XDG_RUNTIME_DIR/ready.part\" "
            "\"$XDG_RUNTIME_DIR/ready\"\n";
  // Closing flushes the buffer, so a write that fails only then, on a full disk say, still shows
  // in the check below.
  config.close();
  if (!config) {
    *err = "cannot write " + path;
    return false;
  }
  return HandOver(path, user_, 0644, err);
}

bool SwaySession::AwaitOutput(std::string* err) const {
  std::string last;
  const bool up = WaitUntil(kStartTimeout, [&] {
    std::string reply;
    // A failed request is tried again, not given up on. `last` keeps the newest error or reply for
    // the message at the end.
    if (!SwayRequest(ipc_socket(), SwayMessage::kGetOutputs, "", &reply, &last)) return false;
    last = reply;
    // With exceptions off, text that is not JSON gives a discarded value, which is no array and so
    // leads to another try.
    const nlohmann::json outputs = nlohmann::json::parse(reply, nullptr, false);
    if (!outputs.is_array()) return false;
    for (const nlohmann::json& output : outputs) {
      // rect is in logical pixels, so it matches only once the mode and the scale have both taken
      // effect. Absent fields fall back to values that cannot match.
      if (output.value("name", "") == "HEADLESS-1" && output.value("active", false) &&
          output.value("scale", 0.0) == scale_ &&
          output.value("rect", nlohmann::json::object()).value("width", 0) == kOutputWidth &&
          output.value("rect", nlohmann::json::object()).value("height", 0) == kOutputHeight) {
        return true;
      }
    }
    return false;
  });
  if (!up) *err = "sway's output did not come up as configured: " + last.substr(0, 2000);
  return up;
}

// May be called again: sway_ and runtime_dir_ are emptied on the way, so a second call does
// nothing and returns true.
bool SwaySession::Stop() {
  bool clean = true;
  if (sway_ != nullptr) {
    SwayExit(ipc_socket(), kExitTimeout);
    ExitStatus status;
    if (!sway_->WaitForExit(kExitTimeout, &status)) {
      clean = false;
      sway_->Stop(milliseconds(1000));
    }
    // GroupGone stands on the left so that it runs even when `clean` is already false; the other
    // way round, && would skip it.
    clean = sway_->GroupGone(milliseconds(5000)) && clean;
    sway_.reset();
  }
  // Comes after sway's end because the IPC socket used above lies in this folder. A failed removal
  // does not change the result.
  if (!runtime_dir_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(runtime_dir_, ignored);
    runtime_dir_.clear();
  }
  return clean;
}

std::unique_ptr<ChildProcess> SwaySession::Launch(const std::vector<std::string>& argv, const Environment& env,
                                                  const std::string& stdout_path, const std::string& stderr_path,
                                                  std::string* err) const {
  return LaunchInSession(user_, runtime_dir_, wayland_display_, argv, env, stdout_path, stderr_path, err);
}

std::string SwaySession::MakeUserFolder(const std::string& name, std::string* err) const {
  const std::string path = runtime_dir_ + "/" + name;
  std::error_code ignored;
  // An earlier folder of the same name goes with its contents, so the caller gets an empty one.
  std::filesystem::remove_all(path, ignored);
  if (mkdir(path.c_str(), 0700) != 0) {
    *err = "cannot make " + path + ": " + std::strerror(errno);
    return "";
  }
  return HandOver(path, user_, 0700, err) ? path : "";
}

bool SwaySession::FindWindow(int pid, SwayWindow* window, std::string* err) const {
  std::string tree;
  // The e2e:: is needed: inside the class the plain name finds this method and hides the free
  // function. *err is written only when the request fails, not when the tree has no such window.
  return SwayRequest(ipc_socket(), SwayMessage::kGetTree, "", &tree, err) && e2e::FindWindow(tree, pid, window);
}

std::string SwaySession::Log() const {
  return ReadFile(runtime_dir_ + "/sway.log") + ReadFile(runtime_dir_ + "/sway.log.err");
}

}  // namespace e2e
