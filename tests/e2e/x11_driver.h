#pragma once
// The behaviour suite's driver on X11: a private X server with a window manager (x_server.h),
// the real player on it (player.h; the Windows build's tovan.exe under Wine where
// TOVAN_E2E_WINDOWS_PLAYER names it), real input through XTest, and what the server shows.
// A run for a denser desktop sets TOVAN_E2E_DPI (192: Xft.dpi in the X resources, or Windows'
// own setting in a Wine prefix of its own), on a screen of 2560 x 1600.

#include <string>

#include "process_driver.h"
#include "harness/x_server.h"
#include "player.h"

namespace e2e {

class X11Driver : public ProcessDriver {
 public:
  X11Driver();
  ~X11Driver() override;

  // For rows on another screen (before Launch()): its size, and the DPI its desktop says it
  // has.
  void UseScreen(int width, int height, int dpi = kLayoutDpi);
  // Starts the X server and its window manager, with the screen's resources; Launch() does it
  // where it has not been done. False, with the reason in *err, if it fails.
  bool StartDesktop(std::string* err);

  bool Launch(std::string* err) override;
  bool AwaitReady(std::string* err) override;
  // What the X server shows.
  SlideWatcher& watcher() override { return player_.watcher(); }
  bool CaptureDevicePixels(Image* image, std::string* err) override;
  double DevicePixelsPerPixel() override;
  // Input through XTest.
  bool Type(char character, std::string* err) override;
  bool MoveTo(int x, int y, std::string* err) override;
  bool PointerOut(std::string* err) override;
  bool Click(std::string* err) override;
  bool TwoClicks(milliseconds gap, std::string* err) override;
  bool Close(std::string* err) override;
  std::string ErrorOutput() override { return player_.ErrorOutput(); }
  bool EndAndCheckNothingLeft(std::string* what) override;
  std::string WhyPicturesMayTear() const override;
  bool Rescaled() const override { return run_dpi_ != kLayoutDpi; }
  std::string Name() const override;

  XServer& server() { return server_; }
  Player& player() { return player_; }

 protected:
  bool TapKeysym(const char* name, std::string* err) override;
  ChildProcess* process() override { return player_.launched() ? &player_.process() : nullptr; }

 private:
  XServer server_;
  Player player_{server_};
  int dpi_ = kLayoutDpi;      // the desktop's
  int run_dpi_ = kLayoutDpi;  // the run's (TOVAN_E2E_DPI)
  std::string resources_;
  bool desktop_started_ = false;
};

}  // namespace e2e
