// The two pistons, their rings and the stems that join them to the yoke frame.
#include <cmath>

#include "tools/engine_layout.h"
#include "tools/engine_model.h"
#include "tools/shapes.h"

namespace tovan::render::engine {
namespace {

// Ring grooves, as heights from the yoke's centre: two compression rings near the crown, the
// wider oil ring below them. Grooves are cut to kGrooveRoot.
struct Groove {
  double lo, hi;
};
constexpr Groove kTopGroove{103.5, 105.5};
constexpr Groove kSecondGroove{98.5, 100.5};
constexpr Groove kOilGroove{92, 95.5};
constexpr double kGrooveRoot = 45.3;
constexpr double kCrownEdge = 3;  // radius of the crown's rounded edge
constexpr double kBossTop = 101;  // the stem's boss, cast under the crown
constexpr double kBossFoot = 76;  // where the stem's end meets the boss
// The rings' gaps face the camera so that the split in each ring can be seen.
constexpr double kGapBearing = 0.35;  // radians from +z towards +x

// One piston's axis: heights h measured outward from the yoke's centre, so the same numbers
// build the upper piston (side +1) and the lower one (side -1), mirrored.
class PistonAxis {
 public:
  PistonAxis(double yoke, double side) : frame_(AlongY({0, yoke, 0})), side_(side) {}
  Solid Rod(double r, double h0, double h1) const { return Cylinder(frame_, r, side_ * h0, side_ * h1); }
  Solid Ring(double outer, double inner, double h0, double h1) const {
    return Tube(frame_, outer, inner, side_ * h0, side_ * h1);
  }
  // Local x of these frames is world z, local y world x, local z the piston axis.
  Frame At(double h) const { return Shifted(frame_, {0, 0, side_ * h}); }
  Solid Hex(double x, double flats, double h0, double h1) const {
    return HexPrism(Shifted(frame_, {0, x, 0}), flats, side_ * h0, side_ * h1);
  }

 private:
  Frame frame_;  // local z along the world y axis, local y along world x
  double side_;
};

Solid PistonBody(const PistonAxis& axis, bool turned, bool grooved) {
  if (!turned) return axis.Rod(kPistonRadius, kSkirtEnd, kCrownTop);
  const double shoulder = kCrownTop - kCrownEdge;
  Solid outside =
      Union({axis.Rod(kPistonRadius, kSkirtEnd, shoulder), axis.Rod(kPistonRadius - kCrownEdge, shoulder, kCrownTop),
             Torus(axis.At(shoulder), kPistonRadius - kCrownEdge, kCrownEdge)});
  // A shallow dish in the crown: a 242 mm sphere sunk 3 mm, 76 mm across.
  const double dish_radius = 242;
  std::vector<Solid> cuts = {
      Sphere(axis.At(kCrownTop - 3 + dish_radius).origin, dish_radius), axis.Rod(43, kSkirtEnd - 1, 84),  // skirt bore
      axis.Rod(36, kSkirtEnd - 1, kBossTop - 1),  // under the crown, inside the ring belt
  };
  if (grooved) {
    for (Groove g : {kTopGroove, kSecondGroove, kOilGroove}) {
      cuts.push_back(axis.Ring(kPistonRadius + 2, kGrooveRoot, g.lo, g.hi));
    }
  }
  return Union({Difference(std::move(outside), std::move(cuts)), axis.Rod(15, kBossFoot, kBossTop)});
}

// A ring sits in its groove with 0.1 mm play each side and stands 0.1 mm proud of the
// piston's root diameter to just short of the bore.
Solid PistonRing(const PistonAxis& axis, Groove g, bool oil) {
  const double lo = g.lo + 0.1, hi = g.hi - 0.1, outer = kPistonRadius - 0.1;
  std::vector<Solid> cuts;
  Frame gap = Turned(axis.At((lo + hi) / 2), kGapBearing);
  cuts.push_back(Box(Shifted(gap, {(outer + kGrooveRoot) / 2, 0, 0}), {4, 0.9, hi - lo}));
  if (oil) {
    const double mid = (lo + hi) / 2;
    cuts.push_back(axis.Ring(outer + 1, outer - 1.6, mid - 0.55, mid + 0.55));
  }
  return Difference(axis.Ring(outer, kGrooveRoot + 0.5, lo, hi), std::move(cuts));
}

void AddPiston(const char* name, const PistonAxis& axis, bool turned, bool grooved, std::bitset<3> rings, bool stem,
               Scene* scene) {
  scene->Add(name, turned ? Finish::kMachinedFace : Finish::kCastAluminium, PistonBody(axis, turned, grooved));
  const Groove grooves[3] = {kTopGroove, kSecondGroove, kOilGroove};
  for (int k = 0; k < 3; ++k) {
    if (rings.test(k)) scene->Add("ring", Finish::kRingSteel, PistonRing(axis, grooves[k], k == 2));
  }
  if (!stem) return;
  // The stem is welded to the boss under the crown; its foot is bolted to the yoke frame.
  const double foot = kYokeHalfHeight, foot_top = foot + 5;
  scene->Add("stem", Finish::kYokeSteel,
             Union({axis.Rod(9, foot, kBossFoot), Box(axis.At((foot + foot_top) / 2), {kYokeHalfThickness, 17, 2.5})}));
  scene->Add("stem bolts", Finish::kBlackOxide,
             Union({axis.Hex(-13, 6, foot_top, foot_top + 4), axis.Hex(13, 6, foot_top, foot_top + 4)}));
}

}  // namespace

void AddPistons(const Assembly& a, Scene* scene) {
  if (!a.Has(Step::kPistonBlank)) return;
  const double yoke = YokeLift(Radians(a.crank_degrees));
  std::bitset<3> rings;
  rings[0] = a.Has(Step::kTopRing);
  rings[1] = a.Has(Step::kSecondRing);
  rings[2] = a.Has(Step::kOilRing);
  AddPiston("upper piston", PistonAxis(yoke, +1), a.Has(Step::kCrownTurned), a.Has(Step::kRingGrooves), rings,
            a.Has(Step::kUpperStem), scene);
  if (a.Has(Step::kLowerPiston)) {
    AddPiston("lower piston", PistonAxis(yoke, -1), true, true, std::bitset<3>("111"), true, scene);
  }
}

}  // namespace tovan::render::engine
