/*
 * Carries out one row's actions by passing input to the virtual devices the whole run shares, and
 * questions about the window to the row's own player. Launch() has to succeed before the calls
 * that need the window, because MoveTo() and CaptureDevicePixels() work from the geometry it
 * records. Most failures come back as false with the reason in the caller's string.
 */
#include "wayland_driver.h"

#include <sstream>

#include "harness/sway_ipc.h"

namespace e2e {

std::unique_ptr<Driver> MakeDriver() { return std::make_unique<WaylandDriver>(); }

WaylandDriver::WaylandDriver()
    : desktop_(Desktop()),
      player_(std::make_unique<WaylandPlayer>(desktop_.session(), desktop_.screen(), desktop_.player())) {}

bool WaylandDriver::Launch(std::string* err) {
  if (!desktop_.up()) {
    *err = "no Wayland desktop to run on";
    return false;
  }
  // The pointer is shared between rows and may be anywhere, so it is parked before the player
  // starts and the window opens without it.
  if (!PointerOut(err) || !player_->Launch(err)) return false;
  const ScreenRect& frame = player_->window().frame;
  // Both sums must pass the parked pixel for the frame to cover it. Were the output 1280 x 800,
  // the pointer would be at 1279, 799, and a 1018 x 736 frame at 262, 64 would end at 1280, 800
  // and be refused.
  if (frame.x + frame.width > kOutputWidth - 1 && frame.y + frame.height > kOutputHeight - 1) {
    std::ostringstream why;
    why << "precondition: the window lies clear of the parked pointer; it is "
        << (player_->window().floating ? "floating" : "tiled") << ", its frame " << frame.width << " x " << frame.height
        << " at " << frame.x << ", " << frame.y;
    *err = why.str();
    return false;
  }
  return true;
}

bool WaylandDriver::AwaitReady(std::string* err) { return player_->AwaitReady(err); }

bool WaylandDriver::Type(char character, std::string* err) { return desktop_.input().Type(character, err); }

bool WaylandDriver::TapKeysym(const char* name, std::string* err) { return desktop_.input().Tap(name, err); }

bool WaylandDriver::MoveTo(int x, int y, std::string* err) {
  const ScreenRect& area = player_->window().content;
  return desktop_.input().MoveTo(area.x + x, area.y + y, err);
}

bool WaylandDriver::PointerOut(std::string* err) {
  return desktop_.input().MoveTo(kOutputWidth - 1, kOutputHeight - 1, err);
}

bool WaylandDriver::Click(std::string* err) { return desktop_.input().Click(err); }

bool WaylandDriver::TwoClicks(milliseconds gap, std::string* err) {
  return desktop_.input().TwoClicks(static_cast<int>(gap.count()), err);
}

// As the close button of a frame would, sway asks the window to close (xdg_toplevel's close).
bool WaylandDriver::Close(std::string* err) {
  std::string reply;
  if (!SwayRequest(desktop_.session().ipc_socket(), SwayMessage::kRunCommand,
                   "[pid=" + std::to_string(player_->process().pid()) + "] kill", &reply, err)) {
    return false;
  }
  // A true result from SwayRequest() is not enough, as sway reports the command's own outcome in
  // the JSON reply; either spacing is accepted.
  if (reply.find("\"success\": true") == std::string::npos && reply.find("\"success\":true") == std::string::npos) {
    *err = "sway did not close the window: " + reply;
    return false;
  }
  return true;
}

// Through the compositor's screen copies, as grim, the screenshot tool, takes them, without the pointer (which the
// rows may leave over the picture).
bool WaylandDriver::CaptureDevicePixels(Image* image, std::string* err) {
  return desktop_.screen().Capture(player_->window().content, image, err);
}

bool WaylandDriver::EndAndCheckNothingLeft(std::string* what) {
  // This also holds for a player that was never launched, so a row that failed early adds no
  // second failure here.
  if (player_->KillAndCheckNothingLeft()) return true;
  *what = "the player left a process behind";
  return false;
}

std::string WaylandDriver::Name() const {
  std::ostringstream name;
  name << "Wayland at scale " << desktop_.scale();
  return name.str();
}

}  // namespace e2e
