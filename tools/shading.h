#pragma once
// Lighting of the scene: a small photographic studio (a key light that casts shadows, a fill
// and a rim light, and softboxes that the metal reflects) on a black backdrop.

#include "tools/scene.h"

namespace tovan::render {

// Linear colour seen along `ray`; black where it meets nothing. *part gets the index of the
// part seen, or -1, so the caller can find silhouettes worth more samples.
Vec3 Trace(const Scene& scene, const Ray& ray, int* part);

}  // namespace tovan::render
