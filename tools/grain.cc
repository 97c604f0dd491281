/*
 * Hashes the eight lattice points around a position into fixed values, blends them into smooth
 * noise, and adds three such samples to a normal; no state survives a call.
 */
#include "tools/grain.h"

#include <cmath>
#include <cstdint>

namespace tovan::render {
namespace {

// A well-mixed hash of a lattice point to [-1, 1].
double Corner(std::int64_t x, std::int64_t y, std::int64_t z) {
  std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B185EBCA87ull ^
                    static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^
                    static_cast<std::uint64_t>(z) * 0x165667B19E3779F9ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  // The top 53 bits fit a double exactly; dividing by 2^52 gives 0 to just under 2, so the result
  // stays below 1.
  return static_cast<double>(h >> 11) / static_cast<double>(1ull << 52) - 1;
}

// The slope is zero at 0 and 1, so neighbouring cells join without a crease.
double Smooth(double t) { return t * t * (3 - 2 * t); }

}  // namespace

double LatticeNoise(Vec3 p, double cell) {
  Vec3 q = p * (1 / cell);
  // floor, unlike a cast, also rounds down below zero: -0.3 lies in cell -1 with fraction 0.7.
  double fx = std::floor(q.x), fy = std::floor(q.y), fz = std::floor(q.z);
  auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy), iz = static_cast<std::int64_t>(fz);
  double tx = Smooth(q.x - fx), ty = Smooth(q.y - fy), tz = Smooth(q.z - fz);
  double value = 0;
  for (int corner = 0; corner < 8; ++corner) {
    int dx = corner & 1, dy = (corner >> 1) & 1, dz = corner >> 2;
    double weight = (dx ? tx : 1 - tx) * (dy ? ty : 1 - ty) * (dz ? tz : 1 - tz);
    value += weight * Corner(ix + dx, iy + dy, iz + dz);
  }
  return value;
}

Vec3 GrainyNormal(Vec3 n, Vec3 p, double amount) {
  constexpr double kCell = 1.2;  // mm: sand-casting grit, a couple of pixels on the slides
  // Sampling at shifted points gives each axis its own noise; one shared sample would tilt only
  // along the diagonal.
  Vec3 tilt{LatticeNoise(p, kCell), LatticeNoise(p + Vec3{17.3, 5.1, 9.7}, kCell),
            LatticeNoise(p + Vec3{3.7, 23.9, 11.3}, kCell)};
  return Normalize(n + tilt * amount);
}

}  // namespace tovan::render
