#pragma once
// Where the pointer is, in the slide area's user scale: its drawing surface spans kScaleWidth
// units across and kScaleHeight down, whatever its size in device pixels.

#include <cstdint>

#include "platform/geometry/slide_area_fit.h"

namespace tovan {

struct UserPoint {
  float x;
  float y;
};

// The device pixel at (column, row) of Picture1's drawing surface as drawn (`area`), counted
// from 0 at its top-left. Positions outside the surface (reported while a button is held, or
// beside an area scaled to fit a window of another shape) map by the same formula: negative
// ones to negative coordinates, those beyond it to coordinates beyond the scale's span.
UserPoint PixelToUserScale(std::int64_t column, std::int64_t row, const DrawnSlideArea& area);

}  // namespace tovan
