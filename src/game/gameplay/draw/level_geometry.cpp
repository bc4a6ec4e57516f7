/*
 * Answers whether level pieces overlap, using upright boxes on one side and boxes or shapes on the
 * other. Circles are tested by distance to the nearest point of the box. Box and polygon shapes
 * are first turned into an outline in level coordinates, then tested for holding the box's centre
 * or for an edge that meets the box.
 */
#include "game/gameplay/draw/level_geometry.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/draw/level_builder.h"

namespace hh::game {
namespace {

constexpr float kPi = 3.14159265358979f;

// Even-odd rule, so a concave outline answers right too.
bool Inside(const std::vector<glm::vec2>& polygon, glm::vec2 p) {
  // An edge counts only if its ends lie on different sides of p's height, which also rules out
  // dividing by zero on level edges. Each crossing to the right of p flips the answer.
  bool in = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const glm::vec2 a = polygon[i], b = polygon[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Clips the segment to the box (Liang-Barsky); any part left means they meet.
bool SegmentMeets(const LevelBox& box, glm::vec2 a, glm::vec2 b) {
  // t0 and t1 bound the part of the segment still inside. For a box of half size 1 at the origin
  // and a segment from (-2, 0) to (2, 0), the x axis leaves 0.25 to 0.75.
  float t0 = 0, t1 = 1;
  const glm::vec2 d = b - a;
  const glm::vec2 lo = box.center - box.half, hi = box.center + box.half;
  for (int axis = 0; axis < 2; ++axis) {
    for (const auto& [p, q] :
         {std::pair{-d[axis], a[axis] - lo[axis]}, std::pair{d[axis], hi[axis] - a[axis]}}) {
      // The segment runs parallel to this side, so it is either wholly beyond it or not limited by
      // it.
      if (p == 0) {
        if (q < 0) return false;
        continue;
      }
      const float r = q / p;
      if (p < 0)
        t0 = std::max(t0, r);
      else
        t1 = std::min(t1, r);
      if (t0 > t1) return false;
    }
  }
  return true;
}

}  // namespace

LevelBox CharacterBox(glm::vec2 position) {
  return {position, {LevelBuilder::kCharacterWidth * 0.5f, LevelBuilder::kCharacterHeight * 0.5f}};
}

// A car of size (1, 2) going from (-2, 0) to (3, 0) gives a box centred at (0.5, 0) with half size
// (3, 1). A diagonal pair of points yields the whole bounding box, corners included.
LevelBox CarRoad(const LevelData::Car& car) {
  const glm::vec2 lo = glm::min(car.position, car.targetPos) - car.size * 0.5f;
  const glm::vec2 hi = glm::max(car.position, car.targetPos) + car.size * 0.5f;
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

std::vector<glm::vec2> ShapeOutline(const LevelShape& shape) {
  std::vector<glm::vec2> local;
  if (shape.kind == LevelShape::Kind::Box) {
    const glm::vec2 h = shape.size * 0.5f;
    local = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  } else if (shape.kind == LevelShape::Kind::Polygon) {
    local = shape.points;
  }
  const float a = shape.rotation * kPi / 180, c = std::cos(a), s = std::sin(a);
  for (glm::vec2& p : local) p = shape.position + glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y);
  return local;
}

bool Overlaps(const LevelBox& box, const LevelShape& shape, float margin) {
  if (shape.kind == LevelShape::Kind::Circle) {
    const glm::vec2 nearest = glm::clamp(shape.position, box.center - box.half, box.center + box.half);
    return glm::distance(nearest, shape.position) <= shape.radius + margin;
  }
  const LevelBox grown{box.center, box.half + glm::vec2(margin)};
  const std::vector<glm::vec2> outline = ShapeOutline(shape);
  if (outline.size() < 3) return false;
  // Catches a box lying wholly inside the shape, where no edge meets it. The opposite case, a
  // shape wholly inside the box, is caught by the edge test.
  if (Inside(outline, grown.center)) return true;
  for (size_t i = 0; i < outline.size(); ++i)
    if (SegmentMeets(grown, outline[i], outline[(i + 1) % outline.size()])) return true;
  return false;
}

// The margin is a true distance: two boxes corner to corner are as far apart as their corners.
bool Overlaps(const LevelBox& a, const LevelBox& b, float margin) {
  // A negative gap means the boxes overlap on that axis. Gaps of 3 and 4 are a distance of 5, so a
  // margin of 4 on each axis's own terms would not be enough.
  const glm::vec2 gap = glm::abs(a.center - b.center) - a.half - b.half;
  if (gap.x <= 0 && gap.y <= 0) return true;
  return glm::length(glm::max(gap, glm::vec2(0))) <= margin;
}

}  // namespace hh::game
