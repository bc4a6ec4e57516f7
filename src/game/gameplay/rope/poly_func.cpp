#include "game/gameplay/rope/poly_func.h"

#include <cmath>

namespace hh::game {
namespace {

const PolygonCollider2DMirror& Mirror(const PolygonCollider2DMirror& m) {
  return m;
}
const PolygonCollider2DMirror& Mirror(const PolygonCollider2DMirror* m) {
  return *m;
}

template <class Set>
bool Clear(glm::vec2 a, glm::vec2 b, const Set& set) {
  for (const auto& c : set) {
    const PolygonCollider2DMirror& m = Mirror(c);
    if (!m.boxMisses(a, b) && m.isCross(a, b)) return false;
  }
  return true;
}

// The two side runs of a rope `lineWidth` wide; one place for the arithmetic, so a run tested
// against a nearby set gets the very answer it gets against every snapshot.
template <class Set>
bool Sides(glm::vec2 a, glm::vec2 b, float lineWidth, const Set& set) {
  const glm::vec2 d = b - a;
  const float len = glm::length(d);
  const glm::vec2 v = len > 0.00001f ? d / len : glm::vec2(0);
  const glm::vec2 w = v * lineWidth;
  if (!Clear({a.x - w.y, a.y + w.x}, {b.x - w.y, b.y + w.x}, set)) return false;
  return Clear({a.x + w.y, a.y - w.x}, {b.x + w.y, b.y - w.x}, set);
}

}  // namespace

bool PolyFunc::isStraight(glm::vec2 a, glm::vec2 b, const Colls& colls) {
  return Clear(a, b, colls);
}

bool PolyFunc::isStraight(glm::vec2 a, glm::vec2 b, float lineWidth, const Colls& colls) {
  return Sides(a, b, lineWidth, colls);
}

bool PolyFunc::isStraight(glm::vec2 a, glm::vec2 b, float lineWidth, const Nearby& nearby) {
  return Sides(a, b, lineWidth, nearby);
}

bool PolyFunc::isStraight(const RopePoint::Point& a, const RopePoint::Point& b, float lineWidth,
                          const Colls& colls) {
  return isStraight(a.position, b.position, lineWidth, colls);
}

void PolyFunc::CollectNearby(glm::vec2 lo, glm::vec2 hi, float lineWidth, const Colls& colls, Nearby& out) {
  out.clear();
  // A side run strays at most lineWidth (times a rounding) from the box; twice that is safe. A NaN
  // width compares false below and keeps every snapshot.
  const float m = 2 * std::abs(lineWidth);
  lo -= m;
  hi += m;
  for (const PolygonCollider2DMirror& c : colls) {
    // The same strict test isCross starts with: a snapshot left out here would have said "no
    // crossing" for every run inside the box.
    if (hi.x < c.boundsMinBottom.x || lo.x > c.boundsMaxTop.x || hi.y < c.boundsMinBottom.y ||
        lo.y > c.boundsMaxTop.y)
      continue;
    out.push_back(&c);
  }
}

}  // namespace hh::game
