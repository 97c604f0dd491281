#include "tools/polynomial.h"

#include <algorithm>
#include <cmath>

#include "tools/vec3.h"

namespace tovan::render {
namespace {

// Real roots of t^2 + b t + c, ascending, added at roots[n..]; returns the new count.
int AddQuadraticRoots(double b, double c, double* roots, int n) {
  double disc = b * b - 4 * c;
  if (disc < 0) return n;
  // The form without cancellation: q has the sign of b, roots q and c / q.
  double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
  if (q == 0) {
    roots[n++] = 0;
    return n;
  }
  roots[n++] = q;
  roots[n++] = c / q;
  return n;
}

}  // namespace

int SolveCubic(double a, double b, double c, double roots[3]) {
  // Depressed: t = y - a/3 gives y^3 + p y + q.
  double p = b - a * a / 3, q = 2 * a * a * a / 27 - a * b / 3 + c;
  double shift = -a / 3;
  double disc = q * q / 4 + p * p * p / 27;
  int n;
  if (disc > 0) {
    double s = std::sqrt(disc);
    roots[0] = std::cbrt(-q / 2 + s) + std::cbrt(-q / 2 - s) + shift;
    n = 1;
  } else {
    // Three real roots: the trigonometric form.
    double m = 2 * std::sqrt(-p / 3);
    double angle = p == 0 ? 0 : std::acos(std::clamp(3 * q / (p * m), -1.0, 1.0)) / 3;
    for (int k = 0; k < 3; ++k) roots[k] = m * std::cos(angle - 2 * kPi * k / 3) + shift;
    n = 3;
  }
  std::sort(roots, roots + n);
  return n;
}

int SolveQuartic(double a, double b, double c, double d, double roots[4]) {
  // Depressed: t = y - a/4 gives y^4 + p y^2 + q y + r.
  double a2 = a * a;
  double p = b - 3 * a2 / 8;
  double q = c - a * b / 2 + a2 * a / 8;
  double r = d - a * c / 4 + a2 * b / 16 - 3 * a2 * a2 / 256;
  int n = 0;
  double ys[4];
  if (std::fabs(q) < 1e-12 * (1 + std::fabs(p) + std::fabs(r))) {
    // Biquadratic: z = y^2.
    double zs[2];
    int nz = AddQuadraticRoots(p, r, zs, 0);
    for (int k = 0; k < nz; ++k) {
      if (zs[k] < 0) continue;
      ys[n++] = std::sqrt(zs[k]);
      ys[n++] = -std::sqrt(zs[k]);
    }
  } else {
    // Ferrari: with z the largest root of the resolvent cubic (positive, since the cubic is
    // -q^2 < 0 at 0), the quartic splits into two quadratics in y.
    double zs[3];
    int nz = SolveCubic(2 * p, p * p - 4 * r, -q * q, zs);
    double z = zs[nz - 1];
    if (z <= 0) return 0;
    double s = std::sqrt(z);
    n = AddQuadraticRoots(s, (p + z - q / s) / 2, ys, 0);
    n = AddQuadraticRoots(-s, (p + z + q / s) / 2, ys, n);
  }
  for (int k = 0; k < n; ++k) {
    double t = ys[k] - a / 4;
    for (int step = 0; step < 2; ++step) {
      double f = (((t + a) * t + b) * t + c) * t + d;
      double df = ((4 * t + 3 * a) * t + 2 * b) * t + c;
      if (df == 0) break;
      t -= f / df;
    }
    roots[k] = t;
  }
  std::sort(roots, roots + n);
  return n;
}

}  // namespace tovan::render
