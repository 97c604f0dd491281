// Axis-aligned boxes: the cheap test that lets a ray skip whole solids.
#include <algorithm>

#include "tools/solids.h"

namespace tovan::render {

void Aabb::Extend(Vec3 p) {
  lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
  hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

void Aabb::Extend(const Aabb& b) {
  Extend(b.lo);
  Extend(b.hi);
}

bool Aabb::Clip(Vec3 o, Vec3 inv, double* t0, double* t1) const {
  // std::max(a, b) and std::min(a, b) return a when b is NaN, which a ray lying exactly in a
  // face's plane produces; such an axis then simply does not narrow the stretch.
  double a = (lo.x - o.x) * inv.x, b = (hi.x - o.x) * inv.x;
  double near = std::max(*t0, std::min(a, b)), far = std::min(*t1, std::max(a, b));
  a = (lo.y - o.y) * inv.y;
  b = (hi.y - o.y) * inv.y;
  near = std::max(near, std::min(a, b));
  far = std::min(far, std::max(a, b));
  a = (lo.z - o.z) * inv.z;
  b = (hi.z - o.z) * inv.z;
  near = std::max(near, std::min(a, b));
  far = std::min(far, std::max(a, b));
  *t0 = near;
  *t1 = far;
  return near <= far;
}

RayQuery::RayQuery(const Ray& r, double t_min_, double t_max_)
    : ray(r), inv_dir{1 / r.dir.x, 1 / r.dir.y, 1 / r.dir.z}, t_min(t_min_), t_max(t_max_) {}

}  // namespace tovan::render
