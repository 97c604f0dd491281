#include "harness/x_server.h"

#include <X11/Xatom.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "harness/wait_until.h"
#include "harness/window_manager_probe.h"
#include "harness/x_errors.h"
#include "harness/x_properties.h"

namespace e2e {
namespace {

constexpr auto kServerStartTimeout = std::chrono::seconds(15);
constexpr auto kStopGrace = std::chrono::seconds(5);

// Display numbers are tried from a point that depends on the process, so that test programs
// running side by side seldom pick the same one; a clash only costs a retry.
constexpr int kFirstDisplay = 100;
constexpr int kDisplaySpread = 400;
constexpr int kDisplayAttempts = 20;

bool DisplayInUse(int number) {
  const std::string n = std::to_string(number);
  return std::filesystem::exists("/tmp/.X11-unix/X" + n) || std::filesystem::exists("/tmp/.X" + n + "-lock");
}

// The pid written in the server's lock file, or -1: tells our server from another one that
// won a race for the same display number.
pid_t LockOwner(int number) {
  std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
  long pid = -1;
  if (!(lock >> pid)) return -1;
  return static_cast<pid_t>(pid);
}

}  // namespace

XServer::~XServer() { Stop(); }

bool XServer::Start(std::string* err) {
  InstallXErrorHandler();
  for (const char* sub : {"/config", "/cache", "/data", "/state", "/runtime"}) {
    mkdir((dir_.path() + sub).c_str(), 0700);
  }
  return StartXvfb(err) && StartWindowManager(err) && (!relay_wanted_ || StartRelay(err));
}

bool XServer::StartXvfb(std::string* err) {
  int number = kFirstDisplay + getpid() % kDisplaySpread;
  for (int attempt = 0; attempt < kDisplayAttempts; ++attempt, ++number) {
    if (DisplayInUse(number)) continue;
    const std::string name = ":" + std::to_string(number);
    LaunchOptions options;
    options.argv = {"Xvfb",      name, "-screen", "0", std::to_string(width_) + "x" + std::to_string(height_) + "x24",
                    "-nolisten", "tcp"};
    for (const std::string& extension : left_out_extensions_) {
      options.argv.insert(options.argv.end(), {"-extension", extension});
    }
    options.env = ClientEnvironment();
    options.stdout_path = dir_.path() + "/xvfb.log";
    options.stderr_path = dir_.path() + "/xvfb.log";
    xvfb_ = ChildProcess::Launch(options, err);
    if (xvfb_ == nullptr) return false;

    bool lost_race = false;
    WaitUntil(kServerStartTimeout, [&] {
      if (!xvfb_->Running()) {
        lost_race = true;  // most likely "server already active" for this number
        return true;
      }
      if (LockOwner(number) != xvfb_->pid()) return false;
      display_ = XOpenDisplay(name.c_str());
      return display_ != nullptr;
    });
    if (display_ != nullptr) {
      display_name_ = name;
      display_number_ = number;
      return true;
    }
    xvfb_->Stop(kStopGrace);
    xvfb_.reset();
    if (!lost_race) {
      *err = "Xvfb " + name + " did not accept connections within " + std::to_string(kServerStartTimeout.count()) +
             " s (log: " + dir_.path() + "/xvfb.log)";
      return false;
    }
  }
  *err = "found no free display number for Xvfb";
  return false;
}

bool XServer::StartWindowManager(std::string* err) {
  if (window_manager_name_ == kNoWindowManager) return true;
  const std::string log = dir_.path() + "/" + window_manager_name_ + ".log";
  LaunchOptions options;
  if (window_manager_name_ == "openbox") {
    options.argv = {"openbox", "--sm-disable"};
  } else {
    options.argv = {window_manager_name_};
  }
  options.env = ClientEnvironment();
  options.stdout_path = log;
  options.stderr_path = log;
  window_manager_ = ChildProcess::Launch(options, err);
  if (window_manager_ == nullptr) return false;
  if (!WaitUntil(kServerStartTimeout, [&] { return !window_manager_->Running() || WindowManagerRunning(display_); }) ||
      !window_manager_->Running()) {
    *err = window_manager_name_ + " did not take the screen within " + std::to_string(kServerStartTimeout.count()) +
           " s (log: " + log + ")";
    return false;
  }
  if (!WaitUntilManaging(display_, kServerStartTimeout)) {
    *err = window_manager_name_ + " did not manage a window within " + std::to_string(kServerStartTimeout.count()) +
           " s (log: " + log + ")";
    return false;
  }
  return true;
}

bool XServer::StartRelay(std::string* err) {
  for (int attempt = 0, number = display_number_ + 1; attempt < kDisplayAttempts; ++attempt, ++number) {
    // The number is taken as an X server takes it, with a lock file naming a running process
    // (this one): a server started meanwhile leaves it alone.
    const std::string n = std::to_string(number);
    if (DisplayInUse(number)) continue;
    const int lock = open(("/tmp/.X" + n + "-lock").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0444);
    if (lock < 0) continue;
    const std::string pid = std::to_string(getpid()) + "\n";
    const bool written = write(lock, pid.data(), pid.size()) == static_cast<ssize_t>(pid.size());
    close(lock);
    relay_number_ = number;
    if (!written) {
      *err = "cannot write the lock file of display :" + n;
      return false;
    }

    // socat carries the bytes of each connection (fork: one process for each) and reads them
    // with read(), so descriptors sent along are closed on the way.
    LaunchOptions options;
    options.argv = {"socat", "UNIX-LISTEN:/tmp/.X11-unix/X" + n + ",fork",
                    "UNIX-CONNECT:/tmp/.X11-unix/X" + std::to_string(display_number_)};
    options.stdout_path = dir_.path() + "/relay.log";
    options.stderr_path = dir_.path() + "/relay.log";
    relay_ = ChildProcess::Launch(options, err);
    if (relay_ == nullptr) return false;
    if (!WaitUntil(kServerStartTimeout,
                   [&] { return !relay_->Running() || std::filesystem::exists("/tmp/.X11-unix/X" + n); }) ||
        !relay_->Running()) {
      *err = "the relay :" + n + " did not listen within " + std::to_string(kServerStartTimeout.count()) +
             " s (log: " + dir_.path() + "/relay.log)";
      return false;
    }
    relay_display_name_ = ":" + n;
    return true;
  }
  *err = "found no free display number for the relay";
  return false;
}

void XServer::RemoveRelayLock() {
  if (relay_number_ < 0) return;
  const std::string n = std::to_string(relay_number_);
  std::error_code ignored;
  std::filesystem::remove("/tmp/.X" + n + "-lock", ignored);
  // socat removes its socket as it ends, but not when killed.
  if (relay_ != nullptr) std::filesystem::remove("/tmp/.X11-unix/X" + n, ignored);
  relay_number_ = -1;
}

void XServer::SetScreenSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void XServer::LoadResources(const std::string& resources) {
  XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
  XSync(display_, False);
}

void XServer::Stop() {
  if (display_ != nullptr) XCloseDisplay(display_);
  display_ = nullptr;
  if (relay_ != nullptr) relay_->Stop(kStopGrace);
  RemoveRelayLock();
  if (window_manager_ != nullptr) window_manager_->Stop(kStopGrace);
  if (xvfb_ != nullptr) xvfb_->Stop(kStopGrace);
}

void XServer::KillXvfb() {
  if (display_ != nullptr) XCloseDisplay(display_);
  display_ = nullptr;
  if (xvfb_ == nullptr) return;
  const pid_t pid = xvfb_->pid();
  xvfb_->Kill();
  // Only files that still name our server: another one may have taken the number since.
  if (LockOwner(display_number_) == pid) {
    const std::string n = std::to_string(display_number_);
    std::error_code ignored;
    std::filesystem::remove("/tmp/.X11-unix/X" + n, ignored);
    std::filesystem::remove("/tmp/.X" + n + "-lock", ignored);
  }
}

bool XServer::NothingLeft(std::string* what) {
  constexpr auto kTimeout = std::chrono::seconds(5);
  if (window_manager_ != nullptr && !window_manager_->GroupGone(kTimeout)) {
    *what = window_manager_name_ + " (process group " + std::to_string(window_manager_->pid()) + ") still runs";
    return false;
  }
  if (relay_ != nullptr && !relay_->GroupGone(kTimeout)) {
    *what = "the relay (process group " + std::to_string(relay_->pid()) + ") still runs";
    return false;
  }
  if (xvfb_ != nullptr && !xvfb_->GroupGone(kTimeout)) {
    *what = "Xvfb (process group " + std::to_string(xvfb_->pid()) + ") still runs";
    return false;
  }
  return true;
}

std::vector<std::pair<std::string, std::string>> XServer::ClientEnvironment() const {
  const std::string& home = dir_.path();
  return {
      {"DISPLAY", relay_display_name_.empty() ? display_name_ : relay_display_name_},
      {"HOME", home},
      {"XDG_CONFIG_HOME", home + "/config"},
      {"XDG_CACHE_HOME", home + "/cache"},
      {"XDG_DATA_HOME", home + "/data"},
      {"XDG_STATE_HOME", home + "/state"},
      {"XDG_RUNTIME_DIR", home + "/runtime"},
      {"XAUTHORITY", ""},  // no access control on this private, socket-only server
      {"SESSION_MANAGER", ""},
      // No session message bus: a desktop's bus, and the input methods on it, stay out of
      // the tests (the runtime directory above has no bus either).
      {"DBUS_SESSION_BUS_ADDRESS", ""},
  };
}

}  // namespace e2e
