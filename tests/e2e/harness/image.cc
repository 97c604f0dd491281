#include "harness/image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace e2e {

Image Image::TopLeft(int w, int h) const {
  Image part(w, h);
  for (int y = 0; y < h; ++y) std::memcpy(part.Pixel(0, y), Pixel(0, y), static_cast<std::size_t>(w) * 4);
  return part;
}

PixelDifference Compare(const Image& a, const Image& b, int tolerance) {
  PixelDifference difference;
  double sum = 0;
  const std::size_t pixels = static_cast<std::size_t>(a.width) * a.height;
  for (std::size_t i = 0; i < pixels; ++i) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(a.bgrx[i * 4 + c] - b.bgrx[i * 4 + c]);
      worst = std::max(worst, d);
      sum += d;
    }
    difference.max_channel = std::max(difference.max_channel, worst);
    if (worst > tolerance) ++difference.pixels_over_tolerance;
  }
  difference.mean_channel = pixels == 0 ? 0 : sum / (3.0 * pixels);
  return difference;
}

}  // namespace e2e
