#include "tools/engine_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/engine_layout.h"

namespace tovan::render {
namespace {

Assembly Everything(double crank_degrees) {
  Assembly a;
  a.done.set();
  a.crank_degrees = crank_degrees;
  return a;
}

// Height of the first surface met looking straight down the axis from above, at radius x.
double SurfaceBelow(const Scene& scene, double x) {
  Hit hit;
  EXPECT_TRUE(scene.Closest({{x, 1000, 0}, {0, -1, 0}}, 0, 1e9, &hit));
  return hit.point.y;
}

TEST(EngineModel, CrownsMoveThroughTheStrokeInAStraightLine) {
  // Pistons only, so nothing hides the crowns: the upper crown's rim (just inside the rounded
  // edge) rises and falls by the throw's cosine, a 38 mm stroke.
  Assembly pistons = AssemblyForSlide(6);
  const double rim = 44;
  double top = 0, bottom = 1e9;
  for (double degrees : {0.0, 60.0, 90.0, 180.0, 270.0}) {
    pistons.crank_degrees = degrees;
    double y = SurfaceBelow(BuildEngine(pistons), rim);
    EXPECT_NEAR(y, engine::kCrownTop + engine::kThrow * std::cos(Radians(degrees)), 1e-6) << degrees << " degrees";
    top = std::max(top, y);
    bottom = std::min(bottom, y);
  }
  EXPECT_NEAR(top - bottom, engine::kStroke, 1e-6);
}

// The stretches of a ray inside each part, per part index.
std::vector<std::vector<std::pair<double, double>>> PartStretches(const Scene& scene, const Ray& ray) {
  std::vector<std::vector<std::pair<double, double>>> out(scene.parts().size());
  for (std::size_t i = 0; i < scene.parts().size(); ++i) {
    SpanList spans;
    scene.parts()[i].solid.Trace(RayQuery(ray, -1e9, 1e9), &spans);
    for (int k = 0; k < spans.size(); ++k) out[i].emplace_back(spans[k].in.t, spans[k].out.t);
  }
  return out;
}

TEST(EngineModel, NoTwoPartsShareSpaceAtAnyCrankAngle) {
  // Rays on a grid along each axis through the whole engine; wherever two parts are both
  // entered for more than kTouch along a ray, they would collide. Parts may touch.
  constexpr double kTouch = 0.02;
  constexpr int kGrid = 96;  // about 2 mm apart across the engine
  for (double degrees = 0; degrees < 360; degrees += 15) {
    Scene engine = BuildEngine(Everything(degrees));
    const Aabb box = engine.bounds();
    for (int axis = 0; axis < 3; ++axis) {
      for (int i = 0; i < kGrid; ++i) {
        for (int j = 0; j < kGrid; ++j) {
          double u = (i + 0.5) / kGrid, v = (j + 0.5) / kGrid;
          Vec3 origin = box.lo - Vec3{10, 10, 10}, dir{};
          Vec3 size = box.hi - box.lo;
          if (axis == 0) origin = origin + Vec3{0, size.y * v + 10, size.z * u + 10}, dir = {1, 0, 0};
          if (axis == 1) origin = origin + Vec3{size.x * u + 10, 0, size.z * v + 10}, dir = {0, 1, 0};
          if (axis == 2) origin = origin + Vec3{size.x * u + 10, size.y * v + 10, 0}, dir = {0, 0, 1};
          auto parts = PartStretches(engine, {origin, dir});
          for (std::size_t a = 0; a < parts.size(); ++a) {
            for (std::size_t b = a + 1; b < parts.size(); ++b) {
              for (auto [a0, a1] : parts[a]) {
                for (auto [b0, b1] : parts[b]) {
                  double overlap = std::min(a1, b1) - std::max(a0, b0);
                  ASSERT_LT(overlap, kTouch) << engine.parts()[a].name << " and " << engine.parts()[b].name << " at "
                                             << degrees << " degrees, ray from (" << origin.x << ", " << origin.y
                                             << ", " << origin.z << ") along axis " << axis;
                }
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace tovan::render
