#pragma once
// Composite shapes a machinist would name, built from the primitives. Each is centred on the
// frame's origin unless said otherwise, and its flat faces lie across the frame's local z.

#include "tools/solids.h"

namespace tovan::render {

// The frame with its origin moved to local point p (axes unchanged).
Frame Shifted(const Frame& f, Vec3 p);
// The frame turned by `angle` radians about the world z axis through `pivot`.
Frame RotatedAboutZ(const Frame& f, Vec3 pivot, double angle);
// The frame turned by `angle` radians about its own local z.
Frame Turned(const Frame& f, double angle);

// A plate with rounded corners: half sizes in local x and y, z from z0 to z1.
Solid RoundedPlate(const Frame& f, double half_x, double half_y, double corner, double z0, double z1);
// A slot with round ends: straight part +-half_straight along local x, end radius r.
Solid Stadium(const Frame& f, double half_straight, double r, double z0, double z1);
// A hexagon prism (nut, bolt head, plug shell), `flats` across the flats.
Solid HexPrism(const Frame& f, double flats, double z0, double z1);
// A disc whose two circular edges are rounded with radius `edge`.
Solid RoundedDisc(const Frame& f, double radius, double edge, double z0, double z1);

}  // namespace tovan::render
