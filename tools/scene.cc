/*
 * Finds what a ray meets among the parts by way of a tree of bounding boxes, rebuilt on every
 * addition. Both queries go through one tree walk, which hands them the parts worth testing; they
 * trace each solid into a list of spans and take its first crossing. The closest-hit query narrows
 * the ray's range as it goes, while the occlusion query stops at the first blocker.
 */
#include "tools/scene.h"

#include <algorithm>
#include <utility>

namespace tovan::render {
namespace {

// The first crossing beyond t_min, entering or leaving: a ray that starts inside a solid
// (only ever by rounding, at a surface) then still sees that surface.
const Boundary* FirstCrossing(const SpanList& spans, double t_min) {
  // The first match is the nearest one only if the edges run in ascending t. The pointer returned
  // leads into `spans`, so it must be used before the list is cleared.
  for (int k = 0; k < 2 * spans.size(); ++k) {
    if (spans.Edge(k).t > t_min) return &spans.Edge(k);
  }
  return nullptr;
}

}  // namespace

void Scene::Add(std::string name, Finish finish, Solid solid) {
  // Must come before the next line, which moves the solid away.
  bounds_.Extend(solid.bounds());
  parts_.push_back({std::move(name), finish, std::move(solid)});
  order_.clear();
  for (int i = 0; i < static_cast<int>(parts_.size()); ++i) order_.push_back(i);
  nodes_.clear();
  Build(0, static_cast<int>(order_.size()));
}

int Scene::Build(int first, int count) {
  int index = static_cast<int>(nodes_.size());
  // Nodes are reached by index from here on, since the recursive calls grow nodes_ and may move it
  // in memory.
  nodes_.emplace_back();
  Aabb box;
  for (int k = first; k < first + count; ++k) box.Extend(parts_[order_[k]].solid.bounds());
  nodes_[index].bounds = box;
  if (count <= 2) {
    nodes_[index].first = first;
    nodes_[index].count = count;
    return index;
  }
  Vec3 size = box.hi - box.lo;
  int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
  auto centre = [&](int part) {
    const Aabb& b = parts_[part].solid.bounds();
    // Twice the centre, which sorts the same as the centre itself.
    Vec3 c = b.lo + b.hi;
    return axis == 0 ? c.x : axis == 1 ? c.y : c.z;
  };
  std::stable_sort(order_.begin() + first, order_.begin() + first + count,
                   [&](int a, int b) { return centre(a) < centre(b); });
  // The left half has to be built first: its root then lands at index + 1, where Walk looks for
  // it. Five parts split into 2 and 3, and the 3 into 1 and 2.
  Build(first, count / 2);
  int right = Build(first + count / 2, count - count / 2);
  nodes_[index].right = right;
  return index;
}

// Calls visit(part) for every part whose box the ray meets before *t_max, nearer subtrees
// first; *t_max may shrink as the visits find nearer surfaces, and a false from visit stops.
template <typename Visit>
void Scene::Walk(const RayQuery& q, const double* t_max, Visit visit) const {
  if (nodes_.empty()) return;
  // Ample, because counts halve at each level and a visit to an inner node leaves at most one
  // entry more than before.
  int stack[64];
  int depth = 0;
  stack[depth++] = 0;
  while (depth > 0) {
    const Node& node = nodes_[stack[--depth]];
    double t0 = q.t_min, t1 = *t_max;
    // Tested again on leaving the stack, as *t_max may have shrunk since the node was pushed.
    if (!node.bounds.Clip(q.ray.origin, q.inv_dir, &t0, &t1)) continue;
    if (node.count > 0) {
      for (int k = node.first; k < node.first + node.count; ++k) {
        if (!visit(order_[k])) return;
      }
      continue;
    }
    int left = static_cast<int>(&node - nodes_.data()) + 1, right = node.right;
    double l0 = q.t_min, l1 = *t_max, r0 = q.t_min, r1 = *t_max;
    bool hit_left = nodes_[left].bounds.Clip(q.ray.origin, q.inv_dir, &l0, &l1);
    bool hit_right = nodes_[right].bounds.Clip(q.ray.origin, q.inv_dir, &r0, &r1);
    // After this `left` is the nearer child; it is pushed last and so popped first.
    if (hit_left && hit_right && l0 > r0) std::swap(left, right);
    if (hit_left && hit_right) {
      stack[depth++] = right;
      stack[depth++] = left;
    } else if (hit_left || hit_right) {
      stack[depth++] = hit_left ? left : right;
    }
  }
}

bool Scene::Closest(const Ray& ray, double t_min, double t_max, Hit* hit) const {
  RayQuery q(ray, t_min, t_max);
  Boundary best{};
  int best_part = -1;
  SpanList spans;
  Walk(q, &q.t_max, [&](int i) {
    spans.Clear();
    parts_[i].solid.Trace(q, &spans);
    const Boundary* b = FirstCrossing(spans, t_min);
    // Shrinking q.t_max here also shortens the walk, which reads it through the pointer. On equal
    // distances the part visited first stays.
    if (b != nullptr && b->t < q.t_max) {
      best = *b;
      best_part = i;
      q.t_max = b->t;
    }
    return true;
  });
  if (best_part < 0) return false;
  hit->t = best.t;
  hit->point = ray.origin + ray.dir * best.t;
  hit->normal = NormalAt(best, hit->point);
  if (Dot(hit->normal, ray.dir) > 0) hit->normal = -hit->normal;
  hit->part = best_part;
  return true;
}

bool Scene::Occluded(const Ray& ray, double t_min, double t_max) const {
  RayQuery q(ray, t_min, t_max);
  SpanList spans;
  bool blocked = false;
  Walk(q, &q.t_max, [&](int i) {
    spans.Clear();
    parts_[i].solid.Trace(q, &spans);
    const Boundary* b = FirstCrossing(spans, t_min);
    // Overwriting is fine, since the walk ends as soon as this becomes true.
    blocked = b != nullptr && b->t < t_max;
    return !blocked;
  });
  return blocked;
}

}  // namespace tovan::render
