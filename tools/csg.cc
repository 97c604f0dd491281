// Boolean combination of ray stretches, and the solid tree that drives it.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "tools/solids.h"

namespace tovan::render {
namespace {

// Walks the boundaries of a and b in ray order, tracking inside-ness of each, and keeps the
// boundaries where the combined inside-ness changes. A boundary of b that ends up on the
// surface of a difference faces the other way, hence the flip.
template <typename Keep>
void Combine(const SpanList& a, const SpanList& b, Keep keep, bool flip_b, SpanList* out) {
  int i = 0, j = 0;
  const int na = 2 * a.size(), nb = 2 * b.size();
  bool in_a = false, in_b = false, in_result = false;
  Boundary start{};
  while (i < na || j < nb) {
    bool from_a = j >= nb || (i < na && a.Edge(i).t <= b.Edge(j).t);
    Boundary edge = from_a ? a.Edge(i++) : b.Edge(j++);
    if (from_a) {
      in_a = !in_a;
    } else {
      in_b = !in_b;
      edge.flip = edge.flip != flip_b;
    }
    bool now = keep(in_a, in_b);
    if (now == in_result) continue;
    in_result = now;
    if (now) {
      start = edge;
    } else if (start.t < edge.t) {
      out->Add({start, edge});
    }
  }
}

void Unite(const SpanList& a, const SpanList& b, SpanList* out) {
  Combine(
      a, b, [](bool x, bool y) { return x || y; }, false, out);
}
void Subtract(const SpanList& a, const SpanList& b, SpanList* out) {
  Combine(
      a, b, [](bool x, bool y) { return x && !y; }, true, out);
}
void Intersect(const SpanList& a, const SpanList& b, SpanList* out) {
  Combine(
      a, b, [](bool x, bool y) { return x && y; }, false, out);
}

Aabb PrimitiveBounds(const Primitive& p) {
  Vec3 lo, hi;
  switch (p.shape) {
    case Shape::kCylinder:
      lo = {-p.a, -p.a, p.b};
      hi = {p.a, p.a, p.c};
      break;
    case Shape::kBox:
      lo = {-p.a, -p.b, -p.c};
      hi = {p.a, p.b, p.c};
      break;
    case Shape::kSphere:
      lo = {-p.a, -p.a, -p.a};
      hi = {p.a, p.a, p.a};
      break;
    case Shape::kTorus: {
      double r = p.a + p.b;
      lo = {-r, -r, -p.b};
      hi = {r, r, p.b};
      break;
    }
  }
  Aabb box;
  for (int corner = 0; corner < 8; ++corner) {
    Vec3 c{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
    box.Extend(p.frame.ToWorld(c));
  }
  return box;
}

}  // namespace

void Solid::Trace(const RayQuery& q, SpanList* out) const {
  // Boxes and spheres are as quick to test as their bounds, so only the rest are screened.
  bool screened = op_ != Op::kPrimitive || (primitive_.shape != Shape::kBox && primitive_.shape != Shape::kSphere);
  double t0 = q.t_min, t1 = q.t_max;
  if (screened && !bounds_.Clip(q.ray.origin, q.inv_dir, &t0, &t1)) return;
  if (op_ == Op::kPrimitive) {
    const Frame& f = primitive_.frame;
    TracePrimitive(primitive_, f.ToLocal(q.ray.origin), f.ToLocalDir(q.ray.dir), out);
    return;
  }
  SpanList acc, child, merged;
  children_[0].Trace(q, &acc);
  for (std::size_t k = 1; k < children_.size(); ++k) {
    if (acc.empty() && op_ != Op::kUnion) return;
    child.Clear();
    children_[k].Trace(q, &child);
    if (child.empty()) {
      if (op_ == Op::kIntersection) return;
      continue;
    }
    merged.Clear();
    if (op_ == Op::kUnion) Unite(acc, child, &merged);
    if (op_ == Op::kDifference) Subtract(acc, child, &merged);
    if (op_ == Op::kIntersection) Intersect(acc, child, &merged);
    acc = merged;
  }
  for (int k = 0; k < acc.size(); ++k) out->Add(acc[k]);
}

Solid MakePrimitive(const Primitive& p) {
  Solid s;
  s.op_ = Solid::Op::kPrimitive;
  s.primitive_ = p;
  s.bounds_ = PrimitiveBounds(p);
  return s;
}

Solid Union(std::vector<Solid> parts) {
  Solid s;
  s.op_ = Solid::Op::kUnion;
  for (const Solid& part : parts) s.bounds_.Extend(part.bounds_);
  // Many pieces (fins, studs, balls) are split into two halves along the longest side of the
  // bounds, recursively: a ray then tests a few boxes on its way down instead of every piece.
  constexpr std::size_t kFlat = 4;
  if (parts.size() > kFlat) {
    Vec3 size = s.bounds_.hi - s.bounds_.lo;
    int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    auto centre = [axis](const Solid& p) {
      Vec3 c = p.bounds_.lo + p.bounds_.hi;
      return axis == 0 ? c.x : axis == 1 ? c.y : c.z;
    };
    std::stable_sort(parts.begin(), parts.end(), [&](const Solid& a, const Solid& b) { return centre(a) < centre(b); });
    auto middle = parts.begin() + static_cast<std::ptrdiff_t>(parts.size() / 2);
    std::vector<Solid> low(std::make_move_iterator(parts.begin()), std::make_move_iterator(middle));
    std::vector<Solid> high(std::make_move_iterator(middle), std::make_move_iterator(parts.end()));
    parts.clear();
    parts.push_back(Union(std::move(low)));
    parts.push_back(Union(std::move(high)));
  }
  s.children_ = std::move(parts);
  return s;
}

Solid Difference(Solid from, std::vector<Solid> cutters) {
  Solid s;
  s.op_ = Solid::Op::kDifference;
  s.bounds_ = from.bounds_;
  s.children_.push_back(std::move(from));
  for (Solid& c : cutters) s.children_.push_back(std::move(c));
  return s;
}

Solid Intersection(std::vector<Solid> parts) {
  Solid s;
  s.op_ = Solid::Op::kIntersection;
  s.bounds_ = parts.front().bounds_;
  for (const Solid& part : parts) {
    s.bounds_.lo = {std::max(s.bounds_.lo.x, part.bounds_.lo.x), std::max(s.bounds_.lo.y, part.bounds_.lo.y),
                    std::max(s.bounds_.lo.z, part.bounds_.lo.z)};
    s.bounds_.hi = {std::min(s.bounds_.hi.x, part.bounds_.hi.x), std::min(s.bounds_.hi.y, part.bounds_.hi.y),
                    std::min(s.bounds_.hi.z, part.bounds_.hi.z)};
  }
  s.children_ = std::move(parts);
  return s;
}

}  // namespace tovan::render
