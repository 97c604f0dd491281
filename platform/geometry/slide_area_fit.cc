#include "platform/geometry/slide_area_fit.h"

#include <cmath>
#include <cstdint>

#include "description/window_description.h"

namespace tovan {

bool DrawnSlideArea::unscaled() const { return width == kPicture1Width && visible_rows == kClientHeight; }

int DrawnSlideArea::whole_scale() const {
  const int s = width / kPicture1Width;
  return s >= 1 && width == s * kPicture1Width && visible_rows == s * kClientHeight ? s : 0;
}

DrawnSlideArea FitSlideArea(int client_width, int client_height) {
  DrawnSlideArea area;
  // The side that runs out first is filled; the other is rounded to the nearest pixel, which
  // the client area always has room for. Compared in integers, so that an exact scale (the
  // window at its own size) comes out exact.
  const std::int64_t by_width = std::int64_t{client_width} * kClientHeight;
  const std::int64_t by_height = std::int64_t{client_height} * kPicture1Width;
  if (by_width <= by_height) {
    area.width = client_width;
    area.visible_rows = static_cast<int>(std::lround(static_cast<double>(by_width) / kPicture1Width));
  } else {
    area.visible_rows = client_height;
    area.width = static_cast<int>(std::lround(static_cast<double>(by_height) / kClientHeight));
  }
  if (area.width < 1) area.width = 1;
  if (area.visible_rows < 1) area.visible_rows = 1;
  area.height = static_cast<double>(area.visible_rows) * kPicture1Height / kClientHeight;
  return area;
}

}  // namespace tovan
