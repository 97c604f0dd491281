#pragma once
// Pictures in the forms the renderer uses: linear light while rendering, 8-bit sRGB (with
// alpha for the icons) for the writers.

#include <cstdint>
#include <vector>

#include "tools/vec3.h"

namespace tovan::render {

struct LinearImage {
  LinearImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
  Vec3& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const Vec3& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  int width, height;
  std::vector<Vec3> pixels;
};

struct RgbImage {
  RgbImage(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w) * h * 3) {}
  std::uint8_t* row(int y) { return rgb.data() + static_cast<std::size_t>(y) * width * 3; }
  const std::uint8_t* row(int y) const { return rgb.data() + static_cast<std::size_t>(y) * width * 3; }
  int width, height;
  std::vector<std::uint8_t> rgb;  // row-major, R G B per pixel
};

// RgbImage with a fourth byte per pixel, alpha (0 transparent .. 255 opaque), not
// premultiplied: the form PNG stores.
struct RgbaImage {
  RgbaImage(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4) {}
  std::uint8_t* row(int y) { return rgba.data() + static_cast<std::size_t>(y) * width * 4; }
  const std::uint8_t* row(int y) const { return rgba.data() + static_cast<std::size_t>(y) * width * 4; }
  int width, height;
  std::vector<std::uint8_t> rgba;  // row-major, R G B A per pixel
};

// Exposure and the display curve in one place: linear light in, display value 0..1 out.
// Black stays exactly black, so the slides' background is pure black.
double DisplayValue(double linear);

RgbImage ToDisplay(const LinearImage& image);

// Box-filtered reduction by an integer factor, for thumbnails.
RgbImage Shrink(const RgbImage& image, int factor);

}  // namespace tovan::render
