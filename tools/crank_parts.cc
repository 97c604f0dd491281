// The yoke frame and everything that turns: crank pin, rollers, webs, journals, main
// bearings, flywheel and pulley.
#include <cmath>

#include "tools/engine_layout.h"
#include "tools/engine_model.h"
#include "tools/shapes.h"

namespace tovan::render::engine {
namespace {

constexpr double kSlotClearance = 0.3;                    // rollers must roll on one face, not jam on both
constexpr double kBearingInner = 55, kBearingOuter = 65;  // |z| of the main bearings
constexpr double kJournalEnd = 68;                        // |z| where the journals step down to the shaft ends
constexpr double kShaftEnd = 86;
constexpr double kStubRadius = 10;  // the shaft ends that carry flywheel and pulley

void AddYokeFrame(double yoke, Scene* scene) {
  Frame centre = AlongZ({0, yoke, 0});
  const double h = kYokeHalfThickness;
  scene->Add("yoke frame", Finish::kYokeSteel,
             Difference(RoundedPlate(centre, 44, kYokeHalfHeight, 6, -h, h),
                        {Stadium(centre, kThrow, kRollerRadius + kSlotClearance, -h - 1, h + 1)}));
}

// A needle roller: rounded outer race with a groove on each face that shows the inner race.
Solid Roller(Vec3 pin, double z0, double z1) {
  Frame f = AlongZ(pin);
  return Difference(RoundedDisc(f, kRollerRadius, 1.0, z0, z1),
                    {Tube(f, 9.8, 8.9, z0 - 1, z0 + 0.7), Tube(f, 9.8, 8.9, z1 - 0.7, z1 + 1),
                     Cylinder(f, kPinRadius, z0 - 1, z1 + 1)});
}

void AddPinAndRollers(const Frame& crank, Scene* scene) {
  Vec3 pin = crank.ToWorld({0, kThrow, 0});
  scene->Add("crank pin", Finish::kPolishedSteel, Cylinder(AlongZ(pin), kPinRadius, -kWebInner, kWebInner));
  scene->Add("rear roller", Finish::kBronze, Roller(pin, -kYokeHalfThickness + 0.5, -0.5));
  scene->Add("front roller", Finish::kBronze, Roller(pin, 0.5, kYokeHalfThickness - 0.5));
}

// One web between z0 and z1 (side: -1 rear, +1 front), with its journal and shaft end. The
// counterweight is a half disc opposite the pin, as wide as the webs can swing in the bore.
void AddWeb(const Frame& crank, double side, Scene* scene) {
  const double z0 = side * kWebInner, z1 = side * kWebOuter;
  const double mid = (z0 + z1) / 2, half = (kWebOuter - kWebInner) / 2;
  Solid web = Union({
      Cylinder(crank, 17, z0, z1),
      Cylinder(Shifted(crank, {0, kThrow, 0}), 15, z0, z1),
      Box(Shifted(crank, {0, kThrow / 2, mid}), {15, kThrow / 2, half}),
      Intersection({Cylinder(crank, 34, z0, z1), Box(Shifted(crank, {0, -19, mid}), {34, 15, half})}),
  });
  scene->Add(side > 0 ? "front web" : "rear web", Finish::kYokeSteel, std::move(web));
  const double key_mid = side * (kJournalEnd + kShaftEnd) / 2;
  Solid shaft = Union({Cylinder(crank, kJournalRadius, z1, side * kJournalEnd),
                       Cylinder(crank, kStubRadius, side * kJournalEnd, side * kShaftEnd)});
  scene->Add(side > 0 ? "front journal" : "rear journal", Finish::kPolishedSteel,
             Difference(std::move(shaft), {Box(Shifted(crank, {0, kStubRadius, key_mid}), {2.5, 2, 7})}));
}

void AddMainBearing(double side, Scene* scene) {
  Frame f = AlongZ({0, 0, 0});
  const double z0 = side * kBearingInner, z1 = side * kBearingOuter;
  std::vector<Solid> pieces = {Tube(f, 16.5, kJournalRadius, z0, z1), Tube(f, 27, 22.5, z0, z1)};
  for (int k = 0; k < 9; ++k) {
    double a = 2 * kPi * k / 9;
    pieces.push_back(Sphere({19.5 * std::cos(a), 19.5 * std::sin(a), (z0 + z1) / 2}, 3.6));
  }
  scene->Add("main bearing", Finish::kBearingSteel, Union(std::move(pieces)));
}

void AddFlywheel(const Frame& crank, Scene* scene) {
  std::vector<Solid> holes;
  for (int k = 0; k < 6; ++k) {
    double a = 2 * kPi * k / 6;
    holes.push_back(Cylinder(Shifted(crank, {30 * std::cos(a), 30 * std::sin(a), 0}), 7, -82, -76));
  }
  Solid wheel = Union({Cylinder(crank, 44, -81, -77), Tube(crank, 50, 43, -84, -74), Cylinder(crank, 17, -86, -72)});
  holes.push_back(Cylinder(crank, kStubRadius, -90, -68));
  scene->Add("flywheel", Finish::kYokeSteel, Difference(std::move(wheel), std::move(holes)));
}

void AddPulley(const Frame& crank, Scene* scene) {
  Solid pulley = Union({Difference(Cylinder(crank, 30, 72, 84), {Torus(Shifted(crank, {0, 0, 78}), 32.5, 4.2)}),
                        Cylinder(crank, 14, 70, kShaftEnd)});
  scene->Add("pulley", Finish::kMachinedFace, Difference(std::move(pulley), {Cylinder(crank, kStubRadius, 68, 90)}));
  scene->Add("pulley nut", Finish::kBlackOxide, HexPrism(crank, 17, kShaftEnd, kShaftEnd + 5));
}

}  // namespace

void AddCrank(const Assembly& a, Scene* scene) {
  const double angle = Radians(a.crank_degrees);
  if (a.Has(Step::kYokeFrame)) AddYokeFrame(YokeLift(angle), scene);
  // The crank's own frame: its local +y points from the shaft axis to the pin.
  const Frame crank = RotatedAboutZ(AlongZ({0, 0, 0}), {0, 0, 0}, -angle);
  if (a.Has(Step::kPinAndRollers)) AddPinAndRollers(crank, scene);
  if (a.Has(Step::kRearWeb)) AddWeb(crank, -1, scene);
  if (a.Has(Step::kFrontWeb)) AddWeb(crank, +1, scene);
  if (a.Has(Step::kMainBearings)) {
    AddMainBearing(-1, scene);
    AddMainBearing(+1, scene);
  }
  if (a.Has(Step::kFlywheel)) AddFlywheel(crank, scene);
  if (a.Has(Step::kPulley)) AddPulley(crank, scene);
}

}  // namespace tovan::render::engine
