#include "tools/icon_view.h"

#include <algorithm>
#include <cmath>

#include "tools/engine_model.h"
#include "tools/sequence.h"

namespace tovan::render {
namespace {

// Each icon pixel averages kOversample x kOversample pixels (on top of the renderer's extra
// samples on edges): at 48 pixels the rings, the grain and the highlights are finer than a
// pixel and would otherwise alias into speckle.
constexpr int kOversample = 4;

std::uint8_t Byte(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L)); }

}  // namespace

CameraPose IconPose() {
  // From the front right and a little above, so the shaft runs across the picture with the
  // pulley to the left and the flywheel to the right; the height centres the pistons' span
  // with some air around it, as desktop icons have.
  return {{0, -11, 0}, 62, 22, 900, 330};
}

RgbaImage RenderIcon(int size, const RenderSettings& settings) {
  const int big = size * kOversample;
  LinearImage picture(big, big);
  std::vector<double> coverage;
  RenderView(BuildEngine(AssemblyForSlide(kIconSlide)), Camera(IconPose(), big, big, big / 2.0, big / 2.0), settings,
             &picture, 0, &coverage);

  RgbaImage icon(size, size);
  constexpr double kShare = 1.0 / (kOversample * kOversample);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Vec3 sum{};
      double covered = 0;
      for (int dy = 0; dy < kOversample; ++dy) {
        for (int dx = 0; dx < kOversample; ++dx) {
          int bx = x * kOversample + dx, by = y * kOversample + dy;
          sum += picture.at(bx, by);
          covered += coverage[static_cast<std::size_t>(by) * big + bx];
        }
      }
      const double alpha = covered * kShare;
      // The background contributed black, so sum holds colour times coverage: dividing by
      // the coverage gives the engine's own colour, which the desktop then blends by alpha.
      const Vec3 colour = alpha > 0 ? sum * (kShare / alpha) : Vec3{};
      std::uint8_t* p = icon.row(y) + 4 * x;
      p[0] = Byte(DisplayValue(colour.x));
      p[1] = Byte(DisplayValue(colour.y));
      p[2] = Byte(DisplayValue(colour.z));
      p[3] = Byte(alpha);
    }
  }
  return icon;
}

}  // namespace tovan::render
