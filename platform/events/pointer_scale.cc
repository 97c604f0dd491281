#include "platform/events/pointer_scale.h"

#include "description/window_description.h"

namespace tovan {

UserPoint PixelToUserScale(std::int64_t column, std::int64_t row, const DrawnSlideArea& area) {
  // Formed in double and rounded once, so each coordinate is the float nearest the exact value.
  const double x = static_cast<double>(kScaleWidth) * static_cast<double>(column) / area.width;
  const double y = static_cast<double>(kScaleHeight) * static_cast<double>(row) / area.height;
  return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace tovan
