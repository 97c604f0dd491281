#pragma once
// The engine's main dimensions (mm) and its kinematics. Only bore and stroke are given; the
// rest is chosen so that every moving part clears every other at any crank angle.

#include <cmath>

#include "tools/vec3.h"

namespace tovan::render::engine {

constexpr double kBore = 100;
constexpr double kStroke = 38;
constexpr double kThrow = kStroke / 2;

// Pistons, measured along the axis from the yoke's centre: the skirt ends at kSkirtEnd, far
// enough out that the crank webs (reach 34) never touch it; the crown is at kCrownTop.
constexpr double kPistonRadius = kBore / 2 - 0.2;
constexpr double kSkirtEnd = 56;
constexpr double kCrownTop = 112;

// The yoke: a plate across the shaft, +-kYokeHalfThickness along it.
constexpr double kYokeHalfThickness = 10;
constexpr double kYokeHalfHeight = 22;  // along the piston axis
constexpr double kRollerRadius = 13;
constexpr double kPinRadius = 7.5;

// Crank webs sit just outside the yoke plate.
constexpr double kWebInner = kYokeHalfThickness + 1;
constexpr double kWebOuter = kWebInner + 9;
constexpr double kJournalRadius = 12.5;

// Cylinder: liner bore, barrel, and where the heads close it (the crown at top dead centre
// comes 2 mm short of the head).
constexpr double kLinerOuter = 53;
constexpr double kBarrelOuter = 57;
constexpr double kHeadFace = kCrownTop + kThrow + 2;

// Height of the yoke's centre above the shaft axis at crank angle `crank` (radians). The pin
// runs in a slot across the axis, so only its height reaches the yoke: exact harmonic motion
// in a straight line, with no connecting rod swinging the pistons against the bore.
inline double YokeLift(double crank) { return kThrow * std::cos(crank); }
inline Vec3 PinCentre(double crank) { return {kThrow * std::sin(crank), YokeLift(crank), 0}; }

}  // namespace tovan::render::engine
