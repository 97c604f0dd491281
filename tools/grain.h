#pragma once
// The grain of a sand-cast surface: smooth lattice noise, fixed by position alone so that
// every run (and every thread) draws the same speckle.

#include "tools/vec3.h"

namespace tovan::render {

// Noise in [-1, 1] with about one feature per `cell` mm.
double LatticeNoise(Vec3 p, double cell);

// Normal n tilted by the grain at p: `amount` is the largest tilt, roughly in radians.
Vec3 GrainyNormal(Vec3 n, Vec3 p, double amount);

}  // namespace tovan::render
