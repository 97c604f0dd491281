#include "tools/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tools/engine_model.h"
#include "tools/slide_view.h"

namespace tovan::render {
namespace {

// A slide's scene and pose at a small size, so the test runs in moments.
RgbImage SmallSlide(int slide, int threads, int edge_samples = RenderSettings{}.edge_samples) {
  StereoLayout layout;
  layout.width = 192;
  layout.height = 144;
  layout.visible_width = 192;
  layout.visible_height = 144;
  RenderSettings settings;
  settings.threads = threads;
  settings.edge_samples = edge_samples;
  CameraPose pose = SlidePose(slide);
  return RenderStereo(BuildEngine(AssemblyForSlide(slide)), pose, layout, settings);
}

TEST(Renderer, ThreadCountNeverChangesAPixel) {
  RgbImage one = SmallSlide(12, 1);
  EXPECT_EQ(SmallSlide(12, 2).rgb, one.rgb);
  EXPECT_EQ(SmallSlide(12, 5).rgb, one.rgb);
}

TEST(Renderer, BackgroundIsPureBlackAndTheEngineIsLit) {
  RgbImage picture = SmallSlide(24, 2);
  const std::uint8_t* corner = picture.row(0);
  EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
  int brightest = 0;
  for (std::uint8_t v : picture.rgb) brightest = std::max(brightest, int{v});
  EXPECT_GT(brightest, 200) << "highlights on the metal";
}

// Pixels on the silhouette, next to black, that are less than half as bright as the
// brightest of their neighbours: partly covered pixels, as supersampling makes them.
int SoftSilhouettePixels(const RgbImage& p) {
  int soft = 0;
  for (int y = 1; y + 1 < p.height; ++y) {
    for (int x = 1; x + 1 < p.width; ++x) {
      int here = p.row(y)[3 * x + 1], darkest = 255, brightest = 0;
      for (int d : {-1, 1}) {
        for (int v : {int{p.row(y)[3 * (x + d) + 1]}, int{p.row(y + d)[3 * x + 1]}}) {
          darkest = std::min(darkest, v);
          brightest = std::max(brightest, v);
        }
      }
      if (darkest == 0 && here > 0 && 2 * here < brightest) ++soft;
    }
  }
  return soft;
}

TEST(Renderer, SilhouettesAreSmoothedBySupersampling) {
  int smoothed = SoftSilhouettePixels(SmallSlide(12, 2));
  int jagged = SoftSilhouettePixels(SmallSlide(12, 2, 1));
  EXPECT_GT(smoothed, 3 * jagged + 10) << "jagged " << jagged;
}

// The icons' alpha: the share of each pixel the engine covers, which must agree with the
// colour (nothing covered, nothing lit) and be fractional along the silhouette.
TEST(Renderer, CoverageIsNoneOffTheEngineWholeOnItAndPartOnItsEdges) {
  constexpr int kSize = 96;
  LinearImage picture(kSize, kSize);
  std::vector<double> coverage;
  const Camera camera(SlidePose(12), kSize, kSize, kSize / 2.0, kSize / 2.0);
  RenderView(BuildEngine(AssemblyForSlide(12)), camera, RenderSettings{}, &picture, 0, &coverage);
  ASSERT_EQ(coverage.size(), std::size_t{kSize * kSize});
  int none = 0, whole = 0, part = 0;
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    const Vec3& c = picture.pixels[i];
    if (coverage[i] == 0) {
      ++none;
      EXPECT_EQ(c.x + c.y + c.z, 0) << "pixel " << i << " is lit but uncovered";
    } else if (coverage[i] == 1) {
      ++whole;
    } else {
      ++part;
      EXPECT_GT(coverage[i], 0);
      EXPECT_LT(coverage[i], 1);
    }
  }
  EXPECT_GT(none, 0);
  EXPECT_GT(whole, 0);
  EXPECT_GT(part, kSize) << "a silhouette at least as long as the picture is wide";
}

}  // namespace
}  // namespace tovan::render
