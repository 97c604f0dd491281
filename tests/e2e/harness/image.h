#pragma once
// Pixels as the tests compare them: 4 bytes a pixel, B, G, R, unused, rows packed (the
// layout of a 24-bit X screen's captures).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace e2e {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgrx;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h) : width(w), height(h), bgrx(static_cast<std::size_t>(w) * h * 4) {}

  std::uint8_t* Pixel(int x, int y) { return bgrx.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
  const std::uint8_t* Pixel(int x, int y) const { return bgrx.data() + (static_cast<std::size_t>(y) * width + x) * 4; }

  // The top-left `w` x `h` of this image (which must be at least that big).
  Image TopLeft(int w, int h) const;

  // This image, a capture of a picture drawn `scale_x` x `scale_y` device pixels for each of its
  // own, back at the picture's size: `w` x `h` of its pixels, from row `top` of the picture
  // (the capture starting with that row's first device row). Each pixel is the mean of the
  // device pixels whose centres fall inside it (the nearest one, where none does).
  Image Unscaled(double scale_x, double scale_y, int w, int h, int top = 0) const;
};

// How far apart two images of the same size are, over B, G and R of every pixel.
struct PixelDifference {
  int max_channel = 0;             // the largest difference of one channel, 0 .. 255
  double mean_channel = 0;         // the mean difference per channel
  long pixels_over_tolerance = 0;  // pixels with a channel further off than the tolerance given
};
PixelDifference Compare(const Image& a, const Image& b, int tolerance);

}  // namespace e2e
