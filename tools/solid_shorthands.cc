// The primitives under the names the engine's parts are built from.
#include <algorithm>
#include <cmath>

#include "tools/solids.h"

namespace tovan::render {

Solid Cylinder(const Frame& f, double radius, double z0, double z1) {
  return MakePrimitive({Shape::kCylinder, f, radius, std::min(z0, z1), std::max(z0, z1)});
}

Solid Tube(const Frame& f, double outer, double inner, double z0, double z1) {
  // The bore runs a little past both ends so its caps never coincide with the outer ones.
  double margin = 0.01 * (1 + std::fabs(z1 - z0));
  return Difference(Cylinder(f, outer, z0, z1),
                    {Cylinder(f, inner, std::min(z0, z1) - margin, std::max(z0, z1) + margin)});
}

Solid Box(const Frame& f, Vec3 half) { return MakePrimitive({Shape::kBox, f, half.x, half.y, half.z}); }

Solid BoxBetween(Vec3 lo, Vec3 hi) {
  Frame f;
  f.origin = (lo + hi) * 0.5;
  Vec3 half = (hi - lo) * 0.5;
  return Box(f, {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)});
}

Solid Sphere(Vec3 centre, double radius) {
  Frame f;
  f.origin = centre;
  return MakePrimitive({Shape::kSphere, f, radius});
}

Solid Torus(const Frame& f, double ring, double tube) { return MakePrimitive({Shape::kTorus, f, ring, tube}); }

}  // namespace tovan::render
