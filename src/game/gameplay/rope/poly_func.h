#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/gameplay/rope/polygon_collider_2d_mirror.h"
#include "game/gameplay/rope/rope_point.h"

namespace hh::game {

// Whether a straight run of rope is free of the obstacle snapshots. Allocation-free: the rope
// asks this for point after point at every small step of its end.
class PolyFunc {
 public:
  using Colls = std::vector<PolygonCollider2DMirror>;
  using Nearby = std::vector<const PolygonCollider2DMirror*>;

  static bool isStraight(glm::vec2 posA, glm::vec2 posB, const Colls& colls);
  // Two runs `lineWidth` to either side of A-B; the centre line itself is not tested.
  static bool isStraight(glm::vec2 posA, glm::vec2 posB, float lineWidth, const Colls& colls);
  // The same answer, asking only `nearby` (see CollectNearby).
  static bool isStraight(glm::vec2 posA, glm::vec2 posB, float lineWidth, const Nearby& nearby);
  static bool isStraight(const RopePoint::Point& posA, const RopePoint::Point& posB, float lineWidth,
                         const Colls& colls);

  // Into `out` (cleared; its room is reused), the snapshots that can block a run of width
  // `lineWidth` between two points of the box [lo, hi]. Any other one never crosses such a run.
  static void CollectNearby(glm::vec2 lo, glm::vec2 hi, float lineWidth, const Colls& colls, Nearby& out);
};

}  // namespace hh::game
