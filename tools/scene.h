#pragma once
// A scene is the list of parts to be drawn, each a solid with a finish; it answers the two
// questions the shading asks: what does this ray see first, and is anything in its way.

#include <string>
#include <vector>

#include "tools/solids.h"

namespace tovan::render {

// How a part's surface looks; the values live in shading.cc.
enum class Finish {
  kCastAluminium,    // piston blanks and bodies: light, satin
  kMachinedFace,     // freshly turned aluminium faces: brighter, finer
  kRingSteel,        // piston rings: dark, sharp highlights
  kPolishedSteel,    // crankshaft, crank pin: mirror-like
  kYokeSteel,        // the yoke and its stems: mid grey, brushed
  kBronze,           // rollers: warm, so they read apart from the steel around them
  kBearingSteel,     // ball bearings
  kCylinderCasting,  // cylinder and heads: dark, rough cast finish
  kBlackOxide,       // studs, nuts, spark plug shell
  kCeramic,          // spark plug insulator
};

struct Part {
  std::string name;
  Finish finish;
  Solid solid;
};

struct Hit {
  double t;
  Vec3 point;
  Vec3 normal;  // unit, facing the ray's origin
  int part;     // index into Scene::parts()
};

class Scene {
 public:
  // Adding rebuilds the hierarchy of bounds over all parts: cheap for the few dozen parts of
  // an engine, and it leaves no "finish building" step to forget.
  void Add(std::string name, Finish finish, Solid solid);
  const std::vector<Part>& parts() const { return parts_; }
  const Aabb& bounds() const { return bounds_; }

  // The nearest surface along ray in (t_min, t_max), if any.
  bool Closest(const Ray& ray, double t_min, double t_max, Hit* hit) const;
  // Whether any surface lies along ray in (t_min, t_max).
  bool Occluded(const Ray& ray, double t_min, double t_max) const;

 private:
  // A binary tree of boxes over the parts. Leaves hold parts [first, first + count) of
  // order_; inner nodes have count 0 and children left (this node + 1) and right.
  struct Node {
    Aabb bounds;
    int first = 0, count = 0, right = 0;
  };
  int Build(int first, int count);
  template <typename Visit>
  void Walk(const RayQuery& q, const double* t_max, Visit visit) const;

  std::vector<Part> parts_;
  std::vector<int> order_;
  std::vector<Node> nodes_;
  Aabb bounds_;
};

}  // namespace tovan::render
