/*
 * Builds compound solids by placing primitives in shifted or turned copies of the caller's frame,
 * then joining them with Union or Intersection. A box is centred on its frame while a cylinder
 * takes its two ends, so box pieces need the z range as a midpoint and half height. Taking the
 * absolute value there lets z0 and z1 come in either order.
 */
#include "tools/shapes.h"

#include <cmath>

namespace tovan::render {

Frame Shifted(const Frame& f, Vec3 p) {
  Frame g = f;
  g.origin = f.ToWorld(p);
  return g;
}

Frame Turned(const Frame& f, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  Frame g = f;
  g.x = f.x * c + f.y * s;
  g.y = f.y * c - f.x * s;
  return g;
}

Frame RotatedAboutZ(const Frame& f, Vec3 pivot, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  auto turn = [&](Vec3 v) { return Vec3{c * v.x - s * v.y, s * v.x + c * v.y, v.z}; };
  return {pivot + turn(f.origin - pivot), turn(f.x), turn(f.y), turn(f.z)};
}

Solid RoundedPlate(const Frame& f, double half_x, double half_y, double corner, double z0, double z1) {
  double mid = (z0 + z1) / 2, half_z = std::fabs(z1 - z0) / 2;
  Frame centre = Shifted(f, {0, 0, mid});
  // Two crossing boxes leave the corner squares empty for the cylinders to fill. With half sizes
  // 20 and 10 and corner 3, the cylinders sit at (+-17, +-7). The corner must not exceed either
  // half size.
  std::vector<Solid> pieces = {
      Box(centre, {half_x - corner, half_y, half_z}),
      Box(centre, {half_x, half_y - corner, half_z}),
  };
  for (double sx : {-1.0, 1.0}) {
    for (double sy : {-1.0, 1.0}) {
      Frame at = Shifted(f, {sx * (half_x - corner), sy * (half_y - corner), 0});
      pieces.push_back(Cylinder(at, corner, z0, z1));
    }
  }
  return Union(std::move(pieces));
}

Solid Stadium(const Frame& f, double half_straight, double r, double z0, double z1) {
  double mid = (z0 + z1) / 2, half_z = std::fabs(z1 - z0) / 2;
  return Union({Box(Shifted(f, {0, 0, mid}), {half_straight, r, half_z}),
                Cylinder(Shifted(f, {-half_straight, 0, 0}), r, z0, z1),
                Cylinder(Shifted(f, {half_straight, 0, 0}), r, z0, z1)});
}

Solid HexPrism(const Frame& f, double flats, double z0, double z1) {
  double mid = (z0 + z1) / 2, half_z = std::fabs(z1 - z0) / 2;
  double corners = flats / std::sqrt(3.0);  // half the width across the corners
  std::vector<Solid> slabs;
  for (int k = 0; k < 3; ++k) {
    // Each slab supplies one pair of opposite flats; its length just reaches the hexagon's
    // corners, so its ends trim nothing.
    slabs.push_back(Box(Shifted(Turned(f, k * kPi / 3), {0, 0, mid}), {corners, flats / 2, half_z}));
  }
  return Intersection(std::move(slabs));
}

Solid RoundedDisc(const Frame& f, double radius, double edge, double z0, double z1) {
  // Sorted because the edge insets must point inwards; the height must be at least 2 * edge, or
  // the tori stick out past the faces.
  double lo = std::fmin(z0, z1), hi = std::fmax(z0, z1);
  return Union({Cylinder(f, radius, lo + edge, hi - edge), Cylinder(f, radius - edge, lo, hi),
                Torus(Shifted(f, {0, 0, lo + edge}), radius - edge, edge),
                Torus(Shifted(f, {0, 0, hi - edge}), radius - edge, edge)});
}

}  // namespace tovan::render
