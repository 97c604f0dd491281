// Ray against each analytic primitive, in the primitive's own frame (rigid, so distances along
// the ray are the same as in the world).
#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/polynomial.h"
#include "tools/solids.h"

namespace tovan::render {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kParallel = 1e-12;

// The ray's stretch between two parallel planes at `lo` and `hi` along one axis.
// Returns false when the ray runs parallel outside them.
bool Slab(double o, double d, double lo, double hi, double* t0, double* t1, bool* near_hi, bool* far_hi) {
  if (std::fabs(d) < kParallel) {
    if (o < lo || o > hi) return false;
    *t0 = -kInf;
    *t1 = kInf;
    *near_hi = *far_hi = false;
    return true;
  }
  double a = (lo - o) / d, b = (hi - o) / d;
  *near_hi = a > b;
  *far_hi = !*near_hi;
  *t0 = std::min(a, b);
  *t1 = std::max(a, b);
  return true;
}

void CylinderSpans(const Primitive& p, Vec3 o, Vec3 d, SpanList* out) {
  double r = p.a;
  double side0 = -kInf, side1 = kInf;
  double a = d.x * d.x + d.y * d.y;
  double c = o.x * o.x + o.y * o.y - r * r;
  if (a < kParallel) {
    if (c > 0) return;
  } else {
    double b = o.x * d.x + o.y * d.y;
    double disc = b * b - a * c;
    if (disc < 0) return;
    double s = std::sqrt(disc);
    side0 = (-b - s) / a;
    side1 = (-b + s) / a;
  }
  double cap0, cap1;
  bool near_top, far_top;
  if (!Slab(o.z, d.z, p.b, p.c, &cap0, &cap1, &near_top, &far_top)) return;
  Boundary in{side0, &p, 0, false}, exit{side1, &p, 0, false};
  if (cap0 > side0) in = {cap0, &p, static_cast<std::uint8_t>(near_top ? 2 : 1), false};
  if (cap1 < side1) exit = {cap1, &p, static_cast<std::uint8_t>(far_top ? 2 : 1), false};
  if (in.t < exit.t) out->Add({in, exit});
}

void BoxSpans(const Primitive& p, Vec3 o, Vec3 d, SpanList* out) {
  const double half[3] = {p.a, p.b, p.c};
  const double os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
  Boundary in{-kInf, &p, 0, false}, exit{kInf, &p, 0, false};
  for (int axis = 0; axis < 3; ++axis) {
    double t0, t1;
    bool near_hi, far_hi;
    if (!Slab(os[axis], ds[axis], -half[axis], half[axis], &t0, &t1, &near_hi, &far_hi)) return;
    if (t0 > in.t) in = {t0, &p, static_cast<std::uint8_t>(2 * axis + near_hi), false};
    if (t1 < exit.t) exit = {t1, &p, static_cast<std::uint8_t>(2 * axis + far_hi), false};
  }
  if (in.t < exit.t) out->Add({in, exit});
}

void SphereSpans(const Primitive& p, Vec3 o, Vec3 d, SpanList* out) {
  double b = Dot(o, d);
  double c = Dot(o, o) - p.a * p.a;
  double disc = b * b - c;
  if (disc < 0) return;
  double s = std::sqrt(disc);
  out->Add({{-b - s, &p, 0, false}, {-b + s, &p, 0, false}});
}

// The torus (|q|^2 + R^2 - r^2)^2 = 4 R^2 (qx^2 + qy^2) along the ray is a quartic in t. Its
// coefficients are taken from where the ray enters the bounding sphere, not from the far
// camera, which keeps them of the torus's own size and the roots accurate.
void TorusSpans(const Primitive& p, Vec3 o, Vec3 d, SpanList* out) {
  const double R = p.a, r = p.b, bound = R + r;
  double b = Dot(o, d), c = Dot(o, o) - bound * bound, disc = b * b - c;
  if (disc <= 0) return;
  const double start = -b - std::sqrt(disc);
  o = o + d * start;
  const double m = Dot(o, o), n = Dot(o, d), k = m + R * R - r * r;
  const double planar_dd = d.x * d.x + d.y * d.y, planar_od = o.x * d.x + o.y * d.y;
  const double planar_oo = o.x * o.x + o.y * o.y, four_r2 = 4 * R * R;
  double roots[4];
  int count = SolveQuartic(4 * n, 4 * n * n + 2 * k - four_r2 * planar_dd, 4 * n * k - 2 * four_r2 * planar_od,
                           k * k - four_r2 * planar_oo, roots);
  // Inside between two neighbouring roots wherever the torus function is negative there;
  // deciding by sign, not by counting roots, survives a tangent's doubled root.
  auto inside = [&](double t) {
    Vec3 q = o + d * t;
    double e = Dot(q, q) + R * R - r * r;
    return e * e < four_r2 * (q.x * q.x + q.y * q.y);
  };
  for (int i = 0; i + 1 < count; ++i) {
    if (roots[i + 1] > roots[i] && inside((roots[i] + roots[i + 1]) / 2)) {
      out->Add({{roots[i] + start, &p, 0, false}, {roots[i + 1] + start, &p, 0, false}});
    }
  }
}

}  // namespace

void TracePrimitive(const Primitive& p, Vec3 o, Vec3 d, SpanList* out) {
  switch (p.shape) {
    case Shape::kCylinder:
      return CylinderSpans(p, o, d, out);
    case Shape::kBox:
      return BoxSpans(p, o, d, out);
    case Shape::kSphere:
      return SphereSpans(p, o, d, out);
    case Shape::kTorus:
      return TorusSpans(p, o, d, out);
  }
}

Vec3 NormalAt(const Boundary& b, Vec3 world) {
  const Primitive& p = *b.primitive;
  Vec3 q = p.frame.ToLocal(world);
  Vec3 n;
  switch (p.shape) {
    case Shape::kCylinder:
      n = b.face == 0 ? Vec3{q.x, q.y, 0} : Vec3{0, 0, b.face == 2 ? 1.0 : -1.0};
      break;
    case Shape::kBox: {
      double sign = (b.face & 1) ? 1.0 : -1.0;
      int axis = b.face / 2;
      n = axis == 0 ? Vec3{sign, 0, 0} : axis == 1 ? Vec3{0, sign, 0} : Vec3{0, 0, sign};
      break;
    }
    case Shape::kSphere:
      n = q;
      break;
    case Shape::kTorus: {
      double rho = std::sqrt(q.x * q.x + q.y * q.y);
      double k = rho > 0 ? 1 - p.a / rho : 0;
      n = {q.x * k, q.y * k, q.z};
      break;
    }
  }
  n = Normalize(p.frame.ToWorldDir(n));
  return b.flip ? -n : n;
}

}  // namespace tovan::render
