#pragma once

namespace e2e {

// A rectangle in pixels: of the screen (root window), or of a window where a function says so.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

}  // namespace e2e
