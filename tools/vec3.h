#pragma once
// Small vector maths for the renderer. Units are millimetres throughout; the engine's piston
// axis is y (up), the crankshaft axis is z (towards the viewer), x completes a right-handed set.

#include <cmath>

namespace tovan::render {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(double s, Vec3 a) { return a * s; }
inline Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vec3& operator+=(Vec3& a, Vec3 b) { return a = a + b; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalize(Vec3 a) { return a * (1.0 / Length(a)); }
inline Vec3 Lerp(Vec3 a, Vec3 b, double t) { return a + (b - a) * t; }
// Mirrors direction d about the plane with unit normal n.
inline Vec3 Reflect(Vec3 d, Vec3 n) { return d - n * (2 * Dot(d, n)); }

constexpr double kPi = 3.14159265358979323846;
inline double Radians(double degrees) { return degrees * kPi / 180; }

struct Ray {
  Vec3 origin;
  Vec3 dir;  // unit length
};

// A rigid placement: local point p maps to origin + x*p.x + y*p.y + z*p.z. The axes are
// orthonormal, so the inverse is the transpose.
struct Frame {
  Vec3 origin;
  Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};

  Vec3 ToWorldDir(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
  Vec3 ToWorld(Vec3 p) const { return origin + ToWorldDir(p); }
  Vec3 ToLocalDir(Vec3 v) const { return {Dot(v, x), Dot(v, y), Dot(v, z)}; }
  Vec3 ToLocal(Vec3 p) const { return ToLocalDir(p - origin); }
};

// Frames whose local z runs along a world axis: solids of revolution are all built around
// local z, so these name the three ways the engine needs them.
inline Frame AlongX(Vec3 at) { return {at, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}}; }
inline Frame AlongY(Vec3 at) { return {at, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}}; }
inline Frame AlongZ(Vec3 at) { return {at, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; }

}  // namespace tovan::render
