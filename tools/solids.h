#pragma once
// Constructive solids: a few analytic primitives combined by union, difference and
// intersection. A ray query returns every stretch of the ray that lies inside the solid, so
// booleans are exact (no meshes, no tolerances beyond the primitives' own root finding).

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "tools/vec3.h"

namespace tovan::render {

// An axis-aligned box in world space, used to skip solids a ray cannot touch.
struct Aabb {
  Vec3 lo{1e300, 1e300, 1e300};
  Vec3 hi{-1e300, -1e300, -1e300};

  void Extend(Vec3 p);
  void Extend(const Aabb& b);
  // Narrows [*t0, *t1] to the part of the ray inside the box; false when nothing is left.
  bool Clip(Vec3 origin, Vec3 inv_dir, double* t0, double* t1) const;
};

enum class Shape : std::uint8_t {
  kCylinder,  // radius a, along local z from b to c
  kBox,       // half sizes a, b, c, centred on the frame origin
  kSphere,    // radius a, centred on the frame origin
  kTorus,     // ring radius a, tube radius b, around local z
};

struct Primitive {
  Shape shape;
  Frame frame;
  double a = 0, b = 0, c = 0;
};

// Where a ray crosses the surface of a solid. The normal is found only for the one crossing
// that is finally seen, from the primitive and `face`; `flip` marks surfaces that a
// subtraction left behind, whose outward side is the primitive's inward side.
struct Boundary {
  double t;
  const Primitive* primitive;
  std::uint8_t face;  // cylinder: 0 side, 1 bottom, 2 top; box: 2 * axis + (positive side)
  bool flip;
};

struct Span {
  Boundary in, out;  // in.t < out.t
};

// The stretches of a ray inside a solid, sorted and disjoint. A ray crossing more than
// kCapacity separate stretches (only ever through a stack of cooling fins, edge on) keeps the
// nearest ones, which are the only ones that can be seen.
class SpanList {
 public:
  static constexpr int kCapacity = 24;
  SpanList() = default;
  // Copies only the stretches in use: lists are copied per node per ray, mostly near empty.
  SpanList(const SpanList& o) : size_(o.size_) {
    std::copy(o.spans_.begin(), o.spans_.begin() + size_, spans_.begin());
  }
  SpanList& operator=(const SpanList& o) {
    size_ = o.size_;
    std::copy(o.spans_.begin(), o.spans_.begin() + size_, spans_.begin());
    return *this;
  }
  int size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Span& operator[](int i) const { return spans_[i]; }
  void Add(const Span& s) {
    if (size_ < kCapacity) spans_[size_++] = s;
  }
  void Clear() { size_ = 0; }
  // Boundary k of the list in ray order: span k / 2's in (k even) or out (k odd).
  const Boundary& Edge(int k) const { return k % 2 == 0 ? spans_[k / 2].in : spans_[k / 2].out; }

 private:
  std::array<Span, kCapacity> spans_;
  int size_ = 0;
};

// One ray with what every node needs precomputed; only [t_min, t_max] matters to the caller.
struct RayQuery {
  RayQuery(const Ray& r, double t_min, double t_max);
  Ray ray;
  Vec3 inv_dir;
  double t_min, t_max;
};

class Solid {
 public:
  enum class Op : std::uint8_t { kPrimitive, kUnion, kDifference, kIntersection };

  // Adds the stretches of q.ray inside this solid to *out (which must start empty). Stretches
  // lying wholly outside [t_min, t_max] may be left out.
  void Trace(const RayQuery& q, SpanList* out) const;
  const Aabb& bounds() const { return bounds_; }

  friend Solid MakePrimitive(const Primitive& p);
  friend Solid Union(std::vector<Solid> parts);
  friend Solid Difference(Solid from, std::vector<Solid> cutters);
  friend Solid Intersection(std::vector<Solid> parts);

 private:
  Op op_ = Op::kPrimitive;
  Primitive primitive_{};
  std::vector<Solid> children_;  // difference: the first minus all others
  Aabb bounds_;
};

Solid MakePrimitive(const Primitive& p);
Solid Union(std::vector<Solid> parts);
Solid Difference(Solid from, std::vector<Solid> cutters);
Solid Intersection(std::vector<Solid> parts);

// Shorthands in the engine's own terms. Solids of revolution turn about the frame's local z.
Solid Cylinder(const Frame& f, double radius, double z0, double z1);
Solid Tube(const Frame& f, double outer, double inner, double z0, double z1);
Solid Box(const Frame& f, Vec3 half);
Solid BoxBetween(Vec3 lo, Vec3 hi);  // world-aligned, between two corners
Solid Sphere(Vec3 centre, double radius);
Solid Torus(const Frame& f, double ring, double tube);

// The outward unit normal (world space) of the solid at boundary b, seen at world point p.
Vec3 NormalAt(const Boundary& b, Vec3 p);

// Stretches of a ray (in the primitive's local frame) inside one primitive; see primitives.cc.
void TracePrimitive(const Primitive& p, Vec3 o, Vec3 d, SpanList* out);

}  // namespace tovan::render
