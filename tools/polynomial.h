#pragma once
// Real roots of low-degree polynomials, for ray-surface intersection.

namespace tovan::render {

// Real roots of t^3 + a t^2 + b t + c, ascending; returns how many (1 or 3).
int SolveCubic(double a, double b, double c, double roots[3]);

// Real roots of t^4 + a t^3 + b t^2 + c t + d, ascending, each polished by Newton's method;
// returns how many (0 to 4). A double root may come out as two close roots or as none,
// which for a ray means a tangent touch: no stretch inside either way.
int SolveQuartic(double a, double b, double c, double d, double roots[4]);

}  // namespace tovan::render
