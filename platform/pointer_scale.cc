#include "platform/pointer_scale.h"

#include "app/window_description.h"

namespace tovan {

UserPoint PixelToUserScale(int column, int row) {
  // Formed in double and rounded once, so each coordinate is the float nearest the exact value.
  const double x = static_cast<double>(kScaleWidth) * column / kPicture1Width;
  const double y = static_cast<double>(kScaleHeight) * row / kPicture1Height;
  return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace tovan
