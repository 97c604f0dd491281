/*
 * Turns linear light into display bytes, sending each channel through one exposure curve before
 * rounding, and shrinks finished 8-bit pictures by averaging blocks of pixels.
 */
#include "tools/image.h"

#include <algorithm>
#include <cmath>

namespace tovan::render {

double DisplayValue(double linear) {
  // A soft shoulder (1 - e^-x) keeps bright highlights on metal from clipping flat; the
  // sRGB-like power then spends the 8 bits where the eye sees differences.
  double exposed = 1 - std::exp(-1.6 * std::max(0.0, linear));
  // Linear 1 gives exposed of about 0.80 and returns about 0.90. The clamp of negative input above
  // matters here: pow of a negative base would be NaN.
  return std::pow(exposed, 1 / 2.2);
}

RgbImage ToDisplay(const LinearImage& image) {
  RgbImage out(image.width, image.height);
  auto quantise = [](double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(DisplayValue(v) * 255), 0L, 255L));
  };
  for (int y = 0; y < image.height; ++y) {
    std::uint8_t* row = out.row(y);
    for (int x = 0; x < image.width; ++x) {
      const Vec3& c = image.at(x, y);
      row[3 * x] = quantise(c.x);
      row[3 * x + 1] = quantise(c.y);
      row[3 * x + 2] = quantise(c.z);
    }
  }
  return out;
}

RgbImage Shrink(const RgbImage& image, int factor) {
  // Columns and rows beyond a whole multiple are dropped: width 10 at factor 4 gives 2. The factor
  // must be at least 1.
  RgbImage out(image.width / factor, image.height / factor);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      for (int channel = 0; channel < 3; ++channel) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy) {
          const std::uint8_t* row = image.row(y * factor + dy);
          for (int dx = 0; dx < factor; ++dx) sum += row[3 * (x * factor + dx) + channel];
        }
        // Adding half the divisor rounds to nearest: at factor 2, a sum of 10 gives (10 + 2) / 4 =
        // 3.
        out.row(y)[3 * x + channel] = static_cast<std::uint8_t>((sum + factor * factor / 2) / (factor * factor));
      }
    }
  }
  return out;
}

}  // namespace tovan::render
