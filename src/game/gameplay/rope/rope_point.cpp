/*
 * Finds the place at a given distance along the rope by scanning from the nearer end and
 * interpolating within the segment found.
 */
#include "game/gameplay/rope/rope_point.h"

#include <algorithm>
#include <cmath>

namespace hh::game {

glm::vec2 RopePoint::GetPostion(float distance) const {
  const int n = int(points.size());
  if (n == 0) return {0, 0};
  const glm::vec2 fallback = distance <= 0 ? points.front().position : points.back().position;
  const Point* a = nullptr;
  const Point* b = nullptr;
  if (distance < totalLength * 0.5f) {
    if (n < 2) return fallback;
    for (int k = 0; k <= n - 2; ++k)
      if (points[k + 1].pointDistance >= distance) {
        a = &points[k];
        b = &points[k + 1];
        break;
      }
  } else {
    for (int m = n - 1; m > 0; --m)
      if (points[m - 1].pointDistance <= distance) {
        a = &points[m - 1];
        b = &points[m];
        break;
      }
  }
  if (!a) return fallback;
  // With running lengths 0, 2 and 5, distance 3 lands in the last segment: t = (3 - 2) / 3.
  float t = (distance - a->pointDistance) / b->segmentLength;
  // A zero-length segment can give 0/0, and clamp would let the NaN through.
  if (std::isnan(t)) t = 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return a->position + (b->position - a->position) * t;
}

}  // namespace hh::game
