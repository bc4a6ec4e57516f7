#pragma once

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/handle.h"

namespace hh {
class PolygonCollider2D;
}

namespace hh::game {

// A world-space copy of one obstacle outline, taken when the level starts, so the rope can ask
// whether a straight run is free by plain arithmetic, many times a frame, without the physics.
class PolygonCollider2DMirror {
 public:
  std::vector<glm::vec2> points;  // closed: the last point joins the first
  glm::vec2 boundCenter{0};
  glm::vec2 boundHalfSize{0};  // widened by twice boundRadius on each side; nothing reads it
  glm::vec2 boundsMinBottom{0}, boundsMinTop{0}, boundsMaxBottom{0}, boundsMaxTop{0};
  Handle<PolygonCollider2D> coll;
  float boundRadius = 0;
  // Which outline of the collider this mirrors: a collider of several paths gets one mirror per
  // path, or the rope would pass straight through all but the first.
  int pathIndex = 0;

  PolygonCollider2DMirror(PolygonCollider2D* coll, float boundRadius, int pathIndex = 0);
  // A snapshot of a ready-made world outline, for tools and tests.
  PolygonCollider2DMirror(std::vector<glm::vec2> worldPoints, float boundRadius);

  void UpdateValue();
  bool isCross(glm::vec2 posA, glm::vec2 posB) const;
  // Whether the segment's own box misses the outline's box, so it cannot cross it: isCross's
  // first test, inline for callers that ask it of many segments.
  bool boxMisses(glm::vec2 a, glm::vec2 b) const {
    return std::max(a.x, b.x) < boundsMinBottom.x || std::min(a.x, b.x) > boundsMaxTop.x ||
           std::max(a.y, b.y) < boundsMinBottom.y || std::min(a.y, b.y) > boundsMaxTop.y;
  }
  bool isBoundsCross(glm::vec2 posA, glm::vec2 posB) const;
  bool isInBounds(glm::vec2 pos) const;
  static bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d);

 private:
  void Bounds();
};

}  // namespace hh::game
