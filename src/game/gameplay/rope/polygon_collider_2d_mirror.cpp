/*
 * Copies an obstacle outline into world space and answers whether a segment crosses it. Both
 * constructors and UpdateValue end in Bounds, because isCross rejects by the box corners before it
 * looks at the edges. The copy does not follow its collider: once the obstacle moves, UpdateValue
 * must run again.
 */
#include "game/gameplay/rope/polygon_collider_2d_mirror.h"

#include "engine/physics/polygon_collider_2d.h"
#include "engine/scene/object.h"

namespace hh::game {

PolygonCollider2DMirror::PolygonCollider2DMirror(PolygonCollider2D* collider, float radius, int path)
    : coll(collider), boundRadius(radius), pathIndex(path) {
  UpdateValue();
}

PolygonCollider2DMirror::PolygonCollider2DMirror(std::vector<glm::vec2> worldPoints, float radius)
    : points(std::move(worldPoints)), boundRadius(radius) {
  Bounds();
}

void PolygonCollider2DMirror::UpdateValue() {
  // Without a live collider, as in a snapshot made from ready points, the points stay as they are
  // and just the box is worked out again.
  if (PolygonCollider2D* c = coll.get()) {
    // The collider's own offset is left out, as the obstacles are authored without one.
    const glm::mat4 m = c->gameObject()->localToWorldMatrix();
    points.clear();
    for (glm::vec2 p : c->GetPath(pathIndex)) points.push_back(glm::vec2(m * glm::vec4(p, 0, 1)));
  }
  Bounds();
}

void PolygonCollider2DMirror::Bounds() {
  if (points.empty()) {
    boundCenter = boundHalfSize = {0, 0};
    return;
  }
  glm::vec2 lo = points[0], hi = points[0];
  for (glm::vec2 p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  boundCenter = (lo + hi) * 0.5f;
  boundsMinBottom = lo;
  boundsMaxBottom = {hi.x, lo.y};
  boundsMinTop = {lo.x, hi.y};
  boundHalfSize = (hi - lo + 4 * boundRadius) * 0.5f;
  boundsMaxTop = hi;
}

// s is the fraction along a-b and u along c-d. Both must lie strictly between 0 and 1, so segments
// that merely touch at an end do not cross, nor do parallel ones. For (0,0)-(2,2) and (0,2)-(2,0),
// denom is -8 and both numerators are -4, giving 0.5 twice.
bool PolygonCollider2DMirror::SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  const float denom = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
  if (denom == 0) return false;
  const float numU = (b.x - a.x) * (a.y - c.y) - (b.y - a.y) * (a.x - c.x);
  if (numU == 0) return false;
  const float numS = (a.y - c.y) * (d.x - c.x) - (a.x - c.x) * (d.y - c.y);
  if (numS == 0) return false;
  const float s = numS / denom;
  if (!(s > 0 && s < 1)) return false;
  const float u = numU / denom;
  return u > 0 && u < 1;
}

bool PolygonCollider2DMirror::isBoundsCross(glm::vec2 a, glm::vec2 b) const {
  return SegmentsCross(a, b, boundsMinBottom, boundsMaxTop) ||
         SegmentsCross(a, b, boundsMinTop, boundsMaxBottom);
}

bool PolygonCollider2DMirror::isInBounds(glm::vec2 p) const {
  return boundsMinBottom.x <= p.x && p.x <= boundsMaxTop.x && boundsMinBottom.y <= p.y &&
         p.y <= boundsMaxTop.y;
}

bool PolygonCollider2DMirror::isCross(glm::vec2 a, glm::vec2 b) const {
  const size_t n = points.size();
  if (n == 0) return false;
  // A segment whose own box misses the outline's box can neither cross a diagonal nor end inside
  // it, so this only saves the work of the test below, never changes its answer.
  if (boxMisses(a, b)) return false;
  // A segment passing right through the box cuts a diagonal, so without that or an end inside, the
  // edges need no test.
  if (!isBoundsCross(a, b) && !isInBounds(a) && !isInBounds(b)) return false;
  // The edges decide, so a segment lying wholly inside the outline returns false.
  for (size_t i = 0; i < n; ++i)
    if (SegmentsCross(a, b, points[i], points[(i + 1) % n])) return true;
  return false;
}

}  // namespace hh::game
