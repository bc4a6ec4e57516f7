#include "game/gameplay/rope/poly_func.h"

namespace hh::game {

bool PolyFunc::isStraight(glm::vec2 a, glm::vec2 b, const Colls& colls) {
  for (const PolygonCollider2DMirror& c : colls)
    if (c.isCross(a, b)) return false;
  return true;
}

bool PolyFunc::isStraight(glm::vec2 a, glm::vec2 b, float lineWidth, const Colls& colls) {
  const glm::vec2 d = b - a;
  const float len = glm::length(d);
  const glm::vec2 v = len > 0.00001f ? d / len : glm::vec2(0);
  const glm::vec2 w = v * lineWidth;
  if (!isStraight({a.x - w.y, a.y + w.x}, {b.x - w.y, b.y + w.x}, colls)) return false;
  return isStraight({a.x + w.y, a.y - w.x}, {b.x + w.y, b.y - w.x}, colls);
}

bool PolyFunc::isStraight(const RopePoint::Point& a, const RopePoint::Point& b, float lineWidth,
                          const Colls& colls) {
  return isStraight(a.position, b.position, lineWidth, colls);
}

}  // namespace hh::game
