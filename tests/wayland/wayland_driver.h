#pragma once
// The behaviour suite's driver on Wayland: the run's sway session (wayland_desktop.h), the
// player started on it for each row (wayland_player.h), real input through the compositor's
// virtual keyboard and pointer, and the output read back with screen copies. Places
// of the slide area are the desktop's logical pixels, whatever the output's scale.

#include <memory>
#include <string>

#include "process_driver.h"
#include "wayland_desktop.h"
#include "wayland_player.h"

namespace e2e {

class WaylandDriver : public ProcessDriver {
 public:
  WaylandDriver();

  bool Launch(std::string* err) override;
  bool AwaitReady(std::string* err) override;
  bool Type(char character, std::string* err) override;
  bool MoveTo(int x, int y, std::string* err) override;
  bool PointerOut(std::string* err) override;
  bool Click(std::string* err) override;
  bool TwoClicks(milliseconds gap, std::string* err) override;
  bool Close(std::string* err) override;
  SlideWatcher& watcher() override { return player_->watcher(); }
  bool CaptureDevicePixels(Image* image, std::string* err) override;
  double DevicePixelsPerPixel() override { return desktop_.scale(); }
  std::string ErrorOutput() override { return player_ == nullptr ? "" : player_->ErrorOutput(); }
  bool EndAndCheckNothingLeft(std::string* what) override;
  bool Rescaled() const override { return desktop_.scale() != 1; }
  std::string Name() const override;

  WaylandDesktop& desktop() { return desktop_; }
  // The player of this row: made at once, so that a row can set its environment before
  // Launch().
  WaylandPlayer& player() { return *player_; }

 protected:
  bool TapKeysym(const char* name, std::string* err) override;
  ChildProcess* process() override { return player_->launched() ? &player_->process() : nullptr; }

 private:
  WaylandDesktop& desktop_;
  std::unique_ptr<WaylandPlayer> player_;
};

}  // namespace e2e
