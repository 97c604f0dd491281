#include "tools/solids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/shapes.h"

namespace tovan::render {
namespace {

// The stretches of `ray` inside `solid`, as (t in, t out) pairs.
std::vector<std::pair<double, double>> Stretches(const Solid& solid, const Ray& ray) {
  SpanList spans;
  solid.Trace(RayQuery(ray, -1e9, 1e9), &spans);
  std::vector<std::pair<double, double>> out;
  for (int i = 0; i < spans.size(); ++i) out.emplace_back(spans[i].in.t, spans[i].out.t);
  return out;
}

// The outward normal where `ray` first enters `solid`.
Vec3 EntryNormal(const Solid& solid, const Ray& ray) {
  SpanList spans;
  solid.Trace(RayQuery(ray, -1e9, 1e9), &spans);
  const Boundary& b = spans[0].in;
  return NormalAt(b, ray.origin + ray.dir * b.t);
}

void ExpectNear(Vec3 got, Vec3 want, const std::string& name) {
  EXPECT_NEAR(got.x, want.x, 1e-4) << name;
  EXPECT_NEAR(got.y, want.y, 1e-4) << name;
  EXPECT_NEAR(got.z, want.z, 1e-4) << name;
}

TEST(Solids, EachPrimitiveGivesItsStretchAndEntryNormal) {
  const Frame z_axis = AlongZ({});
  struct Case {
    const char* name;
    Solid solid;
    Ray ray;
    double t_in, t_out;
    Vec3 normal;
  };
  const Case cases[] = {
      {"cylinder side", Cylinder(z_axis, 2, -1, 1), {{-10, 0, 0}, {1, 0, 0}}, 8, 12, {-1, 0, 0}},
      {"cylinder cap, along axis", Cylinder(z_axis, 2, -1, 3), {{0, 0, 10}, {0, 0, -1}}, 7, 11, {0, 0, 1}},
      {"cylinder along y", Cylinder(AlongY({0, 5, 0}), 1, 0, 4), {{0, 0, 0}, {0, 1, 0}}, 5, 9, {0, -1, 0}},
      {"box", Box(z_axis, {1, 2, 3}), {{0, -10, 0}, {0, 1, 0}}, 8, 12, {0, -1, 0}},
      {"sphere", Sphere({0, 0, 5}, 2), {{0, 0, 0}, {0, 0, 1}}, 3, 7, {0, 0, -1}},
      {"torus through its tube", Torus(z_axis, 5, 1), {{5, 0, -10}, {0, 0, 1}}, 9, 11, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    auto got = Stretches(c.solid, c.ray);
    ASSERT_EQ(got.size(), 1u) << c.name;
    EXPECT_NEAR(got[0].first, c.t_in, 1e-4) << c.name;
    EXPECT_NEAR(got[0].second, c.t_out, 1e-4) << c.name;
    ExpectNear(EntryNormal(c.solid, c.ray), c.normal, c.name);
  }
}

TEST(Solids, RayAcrossATorusCrossesBothSidesOfTheRingAndNotTheHole) {
  Solid ring = Torus(AlongZ({}), 5, 1);
  auto got = Stretches(ring, {{-10, 0, 0}, {1, 0, 0}});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NEAR(got[0].first, 4, 1e-4);
  EXPECT_NEAR(got[0].second, 6, 1e-4);
  EXPECT_NEAR(got[1].first, 14, 1e-4);
  EXPECT_NEAR(got[1].second, 16, 1e-4);
  EXPECT_TRUE(Stretches(ring, {{0, 0, -10}, {0, 0, 1}}).empty()) << "down the hole";
  EXPECT_TRUE(Stretches(ring, {{-10, 0, 1.001}, {1, 0, 0}}).empty()) << "grazing the top";
}

TEST(Solids, TorusStretchesAgreeWithTheTorusAlongManyRays) {
  // Rays from all sides, many through the tube at slant angles: every sample point along
  // each is inside a reported stretch exactly when it is inside the torus, except within a
  // hair of the surface.
  const double R = 12, r = 1.5;
  const Primitive shape{Shape::kTorus, RotatedAboutZ(AlongX({3, -2, 1}), {3, -2, 1}, 0.4), R, r};
  Solid ring = MakePrimitive(shape);
  unsigned seed = 7;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / double(1u << 24) * 2 - 1;
  };
  int checked = 0;
  for (int n = 0; n < 3000; ++n) {
    Vec3 aim = Vec3{3, -2, 1} + Vec3{next() * 14, next() * 14, next() * 14};
    Vec3 dir = Normalize({next(), next(), next()});
    Ray ray{aim - dir * 300, dir};
    SpanList spans;
    ring.Trace(RayQuery(ray, -1e9, 1e9), &spans);
    for (double t = 270; t < 330; t += 0.05) {
      Vec3 q = shape.frame.ToLocal(ray.origin + ray.dir * t);
      double tube = std::hypot(std::hypot(q.x, q.y) - R, q.z) - r;
      if (std::fabs(tube) < 1e-3) continue;
      bool in_spans = false;
      for (int k = 0; k < spans.size(); ++k) in_spans |= spans[k].in.t < t && t < spans[k].out.t;
      ASSERT_EQ(in_spans, tube < 0) << "ray " << n << " at t = " << t;
      checked += tube < 0;
    }
  }
  EXPECT_GT(checked, 1000) << "enough samples inside the tube";
}

TEST(Solids, GrooveCutByDifferenceFacesOutOfTheMetal) {
  // A bar with a ring groove: along the bar's surface line the ray leaves the metal at the
  // groove and enters again; the groove's walls and floor face into the groove.
  const Frame axis = AlongZ({});
  Solid grooved = Difference(Cylinder(axis, 10, 0, 30), {Tube(axis, 11, 8, 10, 12)});
  Ray along{{9, 0, -5}, {0, 0, 1}};
  auto got = Stretches(grooved, along);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NEAR(got[0].second, 15, 1e-9);
  EXPECT_NEAR(got[1].first, 17, 1e-9);

  Ray into_floor{{-20, 0, 11}, {1, 0, 0}};
  ASSERT_FALSE(Stretches(grooved, into_floor).empty());
  EXPECT_NEAR(Stretches(grooved, into_floor)[0].first, 12, 1e-9);
  ExpectNear(EntryNormal(grooved, into_floor), {-1, 0, 0}, "groove floor");

  SpanList spans;
  grooved.Trace(RayQuery(along, -1e9, 1e9), &spans);
  const Boundary& wall = spans[0].out;  // the groove's near wall, met leaving the metal
  ExpectNear(NormalAt(wall, along.origin + along.dir * wall.t), {0, 0, 1}, "groove wall");
}

TEST(Solids, UnionOfManyPiecesKeepsEveryPiece) {
  // Twelve separate fins: the union splits them into a tree, which must lose none.
  std::vector<Solid> fins;
  for (int k = 0; k < 12; ++k) fins.push_back(Cylinder(AlongY({}), 5, 3.0 * k, 3.0 * k + 1));
  Solid stack = Union(std::move(fins));
  auto got = Stretches(stack, {{0, -10, 0}, {0, 1, 0}});
  ASSERT_EQ(got.size(), 12u);
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(got[k].first, 10 + 3.0 * k, 1e-9) << "fin " << k;
}

TEST(Solids, OverlappingUnionMergesAndIntersectionKeepsTheCommonPart) {
  const Frame axis = AlongZ({});
  Solid a = Box(Shifted(axis, {0, 0, 0}), {2, 2, 2});
  Solid b = Box(Shifted(axis, {3, 0, 0}), {2, 2, 2});
  Ray ray{{-10, 0, 0}, {1, 0, 0}};
  auto merged = Stretches(Union({a, b}), ray);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_NEAR(merged[0].first, 8, 1e-9);
  EXPECT_NEAR(merged[0].second, 15, 1e-9);
  auto common = Stretches(Intersection({a, b}), ray);
  ASSERT_EQ(common.size(), 1u);
  EXPECT_NEAR(common[0].first, 11, 1e-9);
  EXPECT_NEAR(common[0].second, 12, 1e-9);
}

TEST(Solids, HexPrismMeasuresItsFlatsAndCorners) {
  Solid nut = HexPrism(AlongZ({}), 10, -1, 1);
  auto across_flats = Stretches(nut, {{0, -20, 0}, {0, 1, 0}});
  auto across_corners = Stretches(nut, {{-20, 0, 0}, {1, 0, 0}});
  ASSERT_EQ(across_flats.size(), 1u);
  ASSERT_EQ(across_corners.size(), 1u);
  EXPECT_NEAR(across_flats[0].second - across_flats[0].first, 10, 1e-9);
  EXPECT_NEAR(across_corners[0].second - across_corners[0].first, 20 / std::sqrt(3.0), 1e-9);
}

TEST(Solids, BoundsSkipNothingTheSolidHolds) {
  // A turned frame: its bounds must still hold the whole cylinder, or rays near its ends
  // would be culled and the part would lose its edges.
  Frame tilted = RotatedAboutZ(AlongX({10, 0, 0}), {10, 0, 0}, 0.7);
  Solid bar = Cylinder(tilted, 1, -20, 20);
  Vec3 end = tilted.ToWorld({0, 0, 19.9});
  EXPECT_FALSE(Stretches(bar, {end - Vec3{0, 0, 10}, {0, 0, 1}}).empty());
}

}  // namespace
}  // namespace tovan::render
