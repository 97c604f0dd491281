#include "tools/shading.h"

#include <algorithm>
#include <cmath>

#include "tools/grain.h"

namespace tovan::render {
namespace {

struct Look {
  Vec3 diffuse;      // linear albedo of the matte part of the surface
  Vec3 specular;     // reflectance head-on; metals tint it, and it rises towards grazing
  double shininess;  // Blinn-Phong exponent: the size of the lights' highlights
  double blur;       // softness of the studio's reflection, 0 (mirror) .. 1 (satin)
  bool mirrors;      // whether nearby parts are seen in it (costs one more ray)
  double grain = 0;  // tilt of the surface's cast grain (see grain.h); 0 for machined parts
};

// Indexed by Finish; the order must follow the enum.
const Look kLooks[] = {
    {{0.20, 0.20, 0.21}, {0.50, 0.50, 0.52}, 20, 0.85, false, 0.04},   // kCastAluminium
    {{0.13, 0.13, 0.14}, {0.80, 0.80, 0.82}, 120, 0.30, false},        // kMachinedFace
    {{0.03, 0.03, 0.035}, {0.55, 0.56, 0.60}, 300, 0.10, true},        // kRingSteel
    {{0.04, 0.04, 0.045}, {0.80, 0.80, 0.82}, 500, 0.04, true},        // kPolishedSteel
    {{0.05, 0.055, 0.065}, {0.45, 0.48, 0.53}, 80, 0.35, false},       // kYokeSteel
    {{0.16, 0.08, 0.02}, {0.90, 0.58, 0.30}, 150, 0.18, true},         // kBronze
    {{0.03, 0.03, 0.035}, {0.85, 0.85, 0.87}, 600, 0.03, true},        // kBearingSteel
    {{0.10, 0.10, 0.105}, {0.16, 0.16, 0.17}, 12, 1.00, false, 0.08},  // kCylinderCasting
    {{0.02, 0.02, 0.025}, {0.30, 0.30, 0.32}, 60, 0.40, false},        // kBlackOxide
    {{0.65, 0.63, 0.58}, {0.06, 0.06, 0.06}, 80, 0.50, false},         // kCeramic
};

struct Light {
  Vec3 towards;  // unit direction from the engine's centre to the light
  Vec3 colour;   // linear intensity
  bool shadows;
};

// Lamps and softboxes stand this far from the engine's centre (mm). At a finite distance a
// flat face sees them from slightly different angles across its width, which gives it the
// gentle gradients of a photograph instead of one flat tone.
constexpr double kLampDistance = 1500;
constexpr double kStudioRadius = 700;

const Light kLights[] = {
    {Normalize({-0.55, 0.75, 0.55}), {2.3, 2.2, 2.0}, true},    // key: high, front left
    {Normalize({0.95, 0.15, 0.35}), {0.55, 0.6, 0.7}, false},   // fill: low right, cool
    {Normalize({0.25, 0.55, -0.85}), {0.9, 0.9, 0.95}, false},  // rim: behind, picks edges
};

// A rectangular softbox as the metal sees it: a direction and an extent in tangent units.
struct Softbox {
  Vec3 centre, across, along;  // unit, mutually perpendicular
  double half_across, half_along;
  Vec3 colour;
};

// `along` runs in the plane of centre and `up`: upright strips for up = +y.
Softbox MakeSoftbox(Vec3 centre, Vec3 up, double half_across, double half_along, Vec3 colour) {
  Vec3 across = Normalize(Cross(centre, up));
  return {centre, across, Cross(across, centre), half_across, half_along, colour};
}

const Softbox kSoftboxes[] = {
    MakeSoftbox(kLights[0].towards, {0, 1, 0}, 0.55, 0.35, {3.0, 2.9, 2.7}),
    MakeSoftbox(kLights[1].towards, {0, 1, 0}, 0.10, 1.2, {1.8, 1.9, 2.1}),
    MakeSoftbox(kLights[2].towards, {0, 1, 0}, 0.9, 0.12, {2.0, 2.0, 2.1}),
    MakeSoftbox({0, 1, 0}, {0, 0, 1}, 0.5, 0.9, {0.45, 0.45, 0.5}),  // ceiling panel
};

double SmoothStep(double e0, double e1, double x) {
  double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// The studio seen in direction d: a dim room (brighter above) and the softboxes, whose edges
// soften with `blur` so satin metal shows broad sheens and polished metal crisp windows.
Vec3 Studio(Vec3 d, double blur) {
  double room = 0.025 + 0.09 * SmoothStep(-0.4, 0.9, d.y);
  Vec3 c{room, room, room * 1.05};
  double soft = 0.03 + 0.6 * blur;
  for (const Softbox& box : kSoftboxes) {
    double w = Dot(d, box.centre);
    if (w <= 0.05) continue;
    double u = std::fabs(Dot(d, box.across) / w), v = std::fabs(Dot(d, box.along) / w);
    double inside = (1 - SmoothStep(box.half_across - soft, box.half_across + soft, u)) *
                    (1 - SmoothStep(box.half_along - soft, box.half_along + soft, v));
    c += box.colour * (inside * (1 - 0.5 * blur));
  }
  return c;
}

// Where a reflected ray from p along d meets the studio's walls, as seen from its centre.
Vec3 StudioDirection(Vec3 p, Vec3 d) {
  double b = Dot(p, d), c = Dot(p, p) - kStudioRadius * kStudioRadius;
  double t = -b + std::sqrt(std::max(0.0, b * b - c));
  return Normalize(p + d * t);
}

Vec3 Schlick(Vec3 f0, double cos_theta) {
  double m = 1 - std::clamp(cos_theta, 0.0, 1.0), m2 = m * m;
  double k = m2 * m2 * m;
  return f0 + (Vec3{1, 1, 1} - f0) * k;
}

constexpr double kNudge = 1e-3;  // mm off a surface before tracing onward from it

// Light reaching a surface straight from the lamps and the room, without reflections.
Vec3 DirectLight(const Scene& scene, const Look& look, Vec3 p, Vec3 n, Vec3 view, bool shadows) {
  Vec3 diffuse = look.diffuse * (0.10 + 0.06 * n.y);
  Vec3 specular{};
  for (const Light& light : kLights) {
    Vec3 to_lamp = light.towards * kLampDistance - p;
    double distance = Length(to_lamp);
    Vec3 towards = to_lamp * (1 / distance);
    double lambert = Dot(n, towards);
    if (lambert <= 0) continue;
    if (shadows && light.shadows && scene.Occluded({p + n * kNudge, towards}, 0, distance)) {
      continue;
    }
    diffuse += look.diffuse * light.colour * lambert;
    Vec3 half = Normalize(towards + view);
    double highlight = std::pow(std::max(0.0, Dot(n, half)), look.shininess) * (look.shininess + 8) / 64 * lambert;
    specular += Schlick(look.specular, Dot(half, view)) * light.colour * highlight;
  }
  return diffuse + specular;
}

}  // namespace

Vec3 Trace(const Scene& scene, const Ray& ray, int* part) {
  Hit hit;
  *part = -1;
  if (!scene.Closest(ray, 0, 1e9, &hit)) return {};
  *part = hit.part;
  const Look& look = kLooks[static_cast<int>(scene.parts()[hit.part].finish)];
  Vec3 view = -ray.dir;
  if (look.grain > 0) {
    Vec3 tilted = GrainyNormal(hit.normal, hit.point, look.grain);
    if (Dot(tilted, view) > 0) hit.normal = tilted;
  }
  double facing = Dot(hit.normal, view);
  Vec3 colour = DirectLight(scene, look, hit.point, hit.normal, view, true);

  Vec3 mirrored = Reflect(ray.dir, hit.normal);
  Vec3 seen = Studio(StudioDirection(hit.point, mirrored), look.blur);
  Hit other;
  if (look.mirrors && scene.Closest({hit.point + hit.normal * kNudge, mirrored}, 0, 1e9, &other)) {
    const Look& far = kLooks[static_cast<int>(scene.parts()[other.part].finish)];
    seen = DirectLight(scene, far, other.point, other.normal, -mirrored, false) * 0.8;
  }
  return colour + Schlick(look.specular, facing) * seen;
}

}  // namespace tovan::render
