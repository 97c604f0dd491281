#include "platform/window/window_fit.h"

#include <algorithm>
#include <cmath>

#include "description/window_description.h"

namespace tovan {
namespace {

// More than any window manager's frame takes: a title bar and borders, at twice the size.
constexpr int kRoomForAnyFrame = 128;

}  // namespace

int ClientWidthAt(double scale) { return static_cast<int>(std::lround(kClientWidth * scale)); }
int ClientHeightAt(double scale) { return static_cast<int>(std::lround(kClientHeight * scale)); }

bool MayNotFit(double scale, const ScreenArea& usable) {
  return ClientWidthAt(scale) + kRoomForAnyFrame > usable.width ||
         ClientHeightAt(scale) + kRoomForAnyFrame > usable.height;
}

WindowFit FitWindow(double scale, const ScreenArea& usable, const FrameBorders& frame) {
  WindowFit fit;
  const int room_across = usable.width - frame.left - frame.right;
  const int room_down = usable.height - frame.top - frame.bottom;
  fit.scale = scale;
  fit.client_width = ClientWidthAt(scale);
  fit.client_height = ClientHeightAt(scale);
  if (fit.client_width > room_across || fit.client_height > room_down) {
    fit.scale =
        std::min(static_cast<double>(room_across) / kClientWidth, static_cast<double>(room_down) / kClientHeight);
    // Rounded down, so that the side that ran out of room is filled exactly and the other
    // stays inside.
    fit.client_width = std::max(1, static_cast<int>(std::floor(kClientWidth * fit.scale + 1e-9)));
    fit.client_height = std::max(1, static_cast<int>(std::floor(kClientHeight * fit.scale + 1e-9)));
  }
  const int spare_across = usable.width - (fit.client_width + frame.left + frame.right);
  const int spare_down = usable.height - (fit.client_height + frame.top + frame.bottom);
  fit.frame_x = usable.x + std::max(0, spare_across / 2);
  fit.frame_y = usable.y + std::max(0, spare_down / 2);
  return fit;
}

}  // namespace tovan
