#pragma once
// A private X server for one test: Xvfb on a display number nobody uses, with openbox (or
// another window manager) as its window manager, so the player gets a frame, focus and close
// requests as on a desktop.
// Both run with HOME and the XDG folders in a temporary directory; both are stopped (their
// whole process groups) when the XServer goes, also when a test has failed.

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "harness/child_process.h"
#include "harness/temp_dir.h"

namespace e2e {

// Big enough for the 1018 x 736 client area with a frame around it, and room left over
// for the pointer to rest outside the window.
inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 1024;

// The screen without a window manager: windows stay where their programs put them, unframed,
// and the tests' own helpers (x_window.h) do what a window manager would be asked to.
inline constexpr const char* kNoWindowManager = "none";

class XServer {
 public:
  XServer() = default;
  ~XServer();  // Stop()
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // The screen's size, when it is to be other than kScreenWidth x kScreenHeight; before Start().
  void SetScreenSize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // The window manager, when it is to be other than openbox: a program that takes the screen
  // with no arguments (fluxbox), or kNoWindowManager. Before Start().
  void UseWindowManager(std::string name) { window_manager_name_ = std::move(name); }

  // An extension the server is to be without (as Xvfb's -extension names it); before Start().
  void LeaveOutExtension(const std::string& name) { left_out_extensions_.push_back(name); }

  // Programs started for the test reach the server through a relay of its socket that carries
  // bytes and drops file descriptors, as an X proxy in a sandbox or a container may; the
  // tests' own connection and the window manager's stay direct. Before Start().
  void ReachThroughRelay() { relay_wanted_ = true; }

  // Starts Xvfb, connects to it, starts the window manager and waits until it manages the screen; then
  // the relay, where one is wanted.
  // False, with the reason in *err, if any of that fails within some seconds.
  bool Start(std::string* err);

  // Closes the connection, stops the relay, the window manager and Xvfb. Safe to call again.
  void Stop();

  // Ends Xvfb the way a crashed or killed display server ends: SIGKILL to its group, with no
  // word to its clients. The tests' own connection is closed first (Xlib would otherwise end
  // the test program when it finds the connection broken), so display() is null afterwards;
  // the lock file and socket that a killed Xvfb leaves behind are removed, so the display
  // number is free again. Stop() and NothingLeft() still work as before.
  void KillXvfb();

  // After Stop(): true if neither server, window manager nor relay left a process behind;
  // otherwise says which in *what.
  bool NothingLeft(std::string* what);

  // Puts `resources` (lines such as "Xft.dpi:\t192") into the server's resource database, as
  // xrdb does at a desktop's login: programs that connect from now on read them. They last
  // while the tests' own connection is open.
  void LoadResources(const std::string& resources);

  // The tests' own connection, open between Start() and Stop().
  Display* display() const { return display_; }
  const std::string& display_name() const { return display_name_; }

  // The environment for a program run on this server: DISPLAY (the relay's, once it runs),
  // and HOME and XDG folders in the temporary directory. For LaunchOptions::env.
  std::vector<std::pair<std::string, std::string>> ClientEnvironment() const;

  // Where programs started for a test may keep files (logs); removed by the XServer.
  const std::string& scratch_dir() const { return dir_.path(); }

 private:
  bool StartXvfb(std::string* err);
  bool StartWindowManager(std::string* err);
  bool StartRelay(std::string* err);
  void RemoveRelayLock();

  TempDir dir_;
  std::string display_name_;
  int display_number_ = -1;
  int width_ = kScreenWidth;
  int height_ = kScreenHeight;
  std::string window_manager_name_ = "openbox";
  std::vector<std::string> left_out_extensions_;
  std::unique_ptr<ChildProcess> xvfb_;
  std::unique_ptr<ChildProcess> window_manager_;
  bool relay_wanted_ = false;
  int relay_number_ = -1;  // its display number, with its lock file held, while it runs
  std::string relay_display_name_;
  std::unique_ptr<ChildProcess> relay_;
  Display* display_ = nullptr;
};

}  // namespace e2e
