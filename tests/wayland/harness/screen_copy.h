#pragma once
// Reads back a rectangle of what the output shows, through the compositor's screen copies
// (zwlr_screencopy_manager_v1), on one connection kept for a whole session. grim reads the
// screen the same way, but as a program of its own that copies the whole output each time,
// several times slower than a show at the pointer's fastest pace changes slides (figures in
// README.md); a watcher that slow could not tell that pace from a far slower one. A copy here
// is of the rectangle alone, taken at the output's next frame, so a watcher sees up to one
// picture a frame.

#include <memory>
#include <string>

#include "harness/image.h"
#include "harness/screen_rect.h"

namespace e2e {

class ScreenCopy {
 public:
  // Connects to the Wayland socket at `socket_path`; null, with the reason in *err, if the
  // compositor offers no screen copies or no output.
  static std::unique_ptr<ScreenCopy> Connect(const std::string& socket_path, std::string* err);
  ~ScreenCopy();
  ScreenCopy(const ScreenCopy&) = delete;
  ScreenCopy& operator=(const ScreenCopy&) = delete;

  // The picture in `area` of the output (logical pixels) as the output's next frame shows it,
  // in device pixels (at scale 2, twice as wide and high as `area`), without the pointer.
  bool Capture(const ScreenRect& area, Image* image, std::string* err);

  struct Connection;  // the Wayland objects

 private:
  explicit ScreenCopy(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> connection_;
};

}  // namespace e2e
