// What stands still around the moving parts: liner, cylinder, studs, heads and spark plugs.
#include <cmath>

#include "tools/engine_layout.h"
#include "tools/engine_model.h"
#include "tools/shapes.h"

namespace tovan::render::engine {
namespace {

constexpr double kFlangeDepth = 12;  // the barrel's end flanges, under each head
constexpr double kFlangeRadius = 68;
constexpr double kStudCircle = 62;  // radius of the circle of 8 head studs
constexpr double kStudRadius = 4;
constexpr double kHeadThickness = 14;
constexpr double kFinRadius = 66;  // kept clear of the flywheel, which turns at |z| > 72
constexpr int kStuds = 8;

// World point at height y on the axis-centred circle of radius r, at stud k's bearing. The
// studs stand off the piston axis's vertical planes so none hides behind the shaft.
Vec3 StudAt(int k, double y) {
  double a = 2 * kPi * (k + 0.5) / kStuds;
  return {kStudCircle * std::sin(a), y, kStudCircle * std::cos(a)};
}

// The ring of stud holes through a flange or head, between heights y0 and y1. One solid, so
// that rays far from the ring skip all eight at once.
Solid StudHoles(double y0, double y1) {
  std::vector<Solid> holes;
  for (int k = 0; k < kStuds; ++k) {
    holes.push_back(Cylinder(AlongY(StudAt(k, 0)), kStudRadius + 0.3, y0, y1));
  }
  return Union(std::move(holes));
}

Solid FinStack(double from, double to) {
  std::vector<Solid> fins;
  for (double y = from; y + 2.5 <= to; y += 7) fins.push_back(Cylinder(AlongY({}), kFinRadius, y, y + 2.5));
  return Union(std::move(fins));
}

void AddLiner(Scene* scene) {
  scene->Add("liner", Finish::kYokeSteel,
             Difference(Tube(AlongY({}), kLinerOuter, kBore / 2, -kHeadFace + 5, kHeadFace - 5),
                        {Cylinder(AlongZ({}), 21, -60, 60)}));
}

void AddCylinder(Scene* scene) {
  const double top = kHeadFace, flange = kHeadFace - kFlangeDepth;
  Solid casting = Union({
      Tube(AlongY({}), kBarrelOuter, kLinerOuter, -flange, flange),
      Cylinder(AlongY({}), kFlangeRadius, flange, top),
      Cylinder(AlongY({}), kFlangeRadius, -top, -flange),
      Cylinder(AlongZ({}), 30, -67, 67),  // bearing housings
      FinStack(34, flange - 4),
      FinStack(-flange + 4, -34),
  });
  std::vector<Solid> cuts = {
      Cylinder(AlongY({}), kLinerOuter, -top - 1, top + 1),
      Cylinder(AlongZ({}), 20, -70, 70),  // shaft passage
      Cylinder(AlongZ({}), 27, 54, 70),   // bearing seats
      Cylinder(AlongZ({}), 27, -70, -54),
  };
  cuts.push_back(StudHoles(flange - 1, top + 1));
  cuts.push_back(StudHoles(-top - 1, -flange + 1));
  scene->Add("cylinder", Finish::kCylinderCasting, Difference(std::move(casting), std::move(cuts)));
}

// Heights below are measured outward from the head face, so side -1 mirrors the upper head.
double Out(double side, double h) { return side * (kHeadFace + h); }

void AddStuds(double side, Scene* scene) {
  std::vector<Solid> studs;
  for (int k = 0; k < kStuds; ++k) {
    studs.push_back(
        Cylinder(AlongY(StudAt(k, 0)), kStudRadius, Out(side, -kFlangeDepth), Out(side, kHeadThickness + 9)));
  }
  scene->Add("studs", Finish::kBlackOxide, Union(std::move(studs)));
}

// A head: a thick disc with a bank of cooling fins across it and a boss for the plug.
void AddHead(double side, Scene* scene) {
  const double t = kHeadThickness;
  std::vector<Solid> fins;
  for (double x : {-45.0, -33.0, -21.0, 21.0, 33.0, 45.0}) {
    fins.push_back(BoxBetween({x - 1.5, Out(side, t), -60}, {x + 1.5, Out(side, t + 11), 60}));
  }
  Solid head = Union({Cylinder(AlongY({}), kFlangeRadius, Out(side, 0), Out(side, t)),
                      Intersection({Union(std::move(fins)), Cylinder(AlongY({}), 54, Out(side, t), Out(side, t + 12))}),
                      Cylinder(AlongY({}), 13, Out(side, t), Out(side, t + 13))});
  std::vector<Solid> holes = {Cylinder(AlongY({}), 7, Out(side, 2), Out(side, t + 14)),
                              StudHoles(Out(side, -1), Out(side, t + 1))};
  scene->Add("head", Finish::kCylinderCasting, Difference(std::move(head), std::move(holes)));
  std::vector<Solid> nuts;
  for (int k = 0; k < kStuds; ++k) {
    nuts.push_back(HexPrism(AlongY(StudAt(k, 0)), 11, Out(side, t), Out(side, t + 6)));
  }
  scene->Add("head nuts", Finish::kBlackOxide,
             Difference(Union(std::move(nuts)), {StudHoles(Out(side, t - 1), Out(side, t + 7))}));
}

void AddPlug(double side, Scene* scene) {
  const double t = kHeadThickness + 13;
  scene->Add("plug shell", Finish::kPolishedSteel,
             Union({HexPrism(AlongY({}), 16, Out(side, t), Out(side, t + 6)),
                    Cylinder(AlongY({}), 6.8, Out(side, t - 12), Out(side, t))}));
  scene->Add(
      "plug insulator", Finish::kCeramic,
      Union({Cylinder(AlongY({}), 5.5, Out(side, t + 6), Out(side, t + 20)),
             Torus(AlongY({0, Out(side, t + 12), 0}), 5.5, 0.9), Torus(AlongY({0, Out(side, t + 15), 0}), 5.5, 0.9)}));
  scene->Add("plug terminal", Finish::kPolishedSteel, Cylinder(AlongY({}), 3, Out(side, t + 20), Out(side, t + 25)));
}

}  // namespace

void AddHousing(const Assembly& a, Scene* scene) {
  if (a.Has(Step::kLiner)) AddLiner(scene);
  if (a.Has(Step::kCylinder)) AddCylinder(scene);
  if (a.Has(Step::kStuds)) {
    AddStuds(+1, scene);
    AddStuds(-1, scene);
  }
  if (a.Has(Step::kTopHead)) AddHead(+1, scene);
  if (a.Has(Step::kTopPlug)) AddPlug(+1, scene);
  if (a.Has(Step::kBottomHead)) {
    AddHead(-1, scene);
    AddPlug(-1, scene);
  }
}

}  // namespace tovan::render::engine
