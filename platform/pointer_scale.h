#pragma once
// Where the pointer is, in the slide area's user scale: its drawing surface spans kScaleWidth
// units across and kScaleHeight down, whatever its size in pixels.

namespace tovan {

struct UserPoint {
  float x;
  float y;
};

// The pixel at (column, row) of Picture1's drawing surface, counted from 0 at its top-left.
// Positions outside the surface (reported while a button is held) map by the same formula,
// negative ones to negative coordinates.
UserPoint PixelToUserScale(int column, int row);

}  // namespace tovan
