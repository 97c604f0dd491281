/*
 * Crops images, averages a scaled capture back to its picture's size, and measures how far two
 * images differ. Averages and differences use B, G and R and leave the fourth byte out.
 */
#include "harness/image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace e2e {

Image Image::TopLeft(int w, int h) const {
  Image part(w, h);
  for (int y = 0; y < h; ++y) std::memcpy(part.Pixel(0, y), Pixel(0, y), static_cast<std::size_t>(w) * 4);
  return part;
}

Image Image::Unscaled(double scale_x, double scale_y, int w, int h, int top) const {
  // Finds the first device pixel whose centre is at or past the edge. At scale 1.5, edges 0, 1, 2,
  // 3 give 0, 1, 3, 4, so picture pixel 1 covers device pixels 1 and 2.
  const auto device = [](int at, double scale) { return static_cast<int>(std::ceil(at * scale - 0.5)); };
  // Device pixels [first, end) of this image for picture pixel `at` along one side, `size`
  // device pixels long and starting where picture pixel `origin` does.
  const auto span = [&](int at, double scale, int size, int* first, int* end, int origin = 0) {
    // Rounding is done at the picture's absolute position, then shifted back, so a capture
    // starting at `origin` splits as the whole picture would.
    const int shift = device(origin, scale);
    *first = std::clamp(device(at + origin, scale) - shift, 0, size - 1);
    *end = std::clamp(device(at + origin + 1, scale) - shift, *first + 1, size);
  };
  Image picture(w, h);
  for (int y = 0; y < h; ++y) {
    int first_row = 0, end_row = 0;
    span(y, scale_y, height, &first_row, &end_row, top);
    for (int x = 0; x < w; ++x) {
      int left = 0, right = 0;
      span(x, scale_x, width, &left, &right);
      int sums[3] = {0, 0, 0};
      for (int v = first_row; v < end_row; ++v) {
        for (int u = left; u < right; ++u) {
          for (int c = 0; c < 3; ++c) sums[c] += Pixel(u, v)[c];
        }
      }
      // Never 0, because span() keeps at least one pixel; at scale 0.5 neighbours share one.
      const int count = (end_row - first_row) * (right - left);
      // Adding half the count rounds to nearest: 5 over 3 gives 2.
      for (int c = 0; c < 3; ++c) picture.Pixel(x, y)[c] = static_cast<std::uint8_t>((sums[c] + count / 2) / count);
    }
  }
  return picture;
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
    // Counts a pixel once, however many channels are off.
    if (worst > tolerance) ++difference.pixels_over_tolerance;
  }
  difference.mean_channel = pixels == 0 ? 0 : sum / (3.0 * pixels);
  return difference;
}

}  // namespace e2e
