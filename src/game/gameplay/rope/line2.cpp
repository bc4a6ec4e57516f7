/*
 * Finds where two lines meet by writing each as a*x + b*y = c and solving the pair with Cramer's
 * rule. The member intersec bounds x and y by both segments, while the static one filters x alone
 * by zone flags. Both test the determinant first, so parallel or coincident lines give NaN before
 * any division.
 */
#include "game/gameplay/rope/line2.h"

#include <algorithm>
#include <limits>

namespace hh::game {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool Between(float v, float a, float b) {
  return std::min(a, b) <= v && v <= std::max(a, b);
}

struct Solve {
  float det, c1, c2, x;
};

// The caller must rule out a zero det first. For (0,0)-(2,2) and (0,2)-(2,0), det is -8, c1 is 0,
// c2 is -4 and x is -8 / -8 = 1; Y then gives 1 from the same terms.
Solve Lines(glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, glm::vec2 p4) {
  Solve s;
  s.det = (p2.y - p1.y) * (p3.x - p4.x) - (p1.x - p2.x) * (p4.y - p3.y);
  s.c1 = p1.y * (p1.x - p2.x) + p1.x * (p2.y - p1.y);
  s.c2 = p3.y * (p3.x - p4.x) + p3.x * (p4.y - p3.y);
  s.x = (s.c1 * (p3.x - p4.x) - (p1.x - p2.x) * s.c2) / s.det;
  return s;
}

float Y(const Solve& s, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, glm::vec2 p4) {
  return ((p2.y - p1.y) * s.c2 - s.c1 * (p4.y - p3.y)) / s.det;
}

// Whether x may lie on this line given its zone flags; zones share their boundary points.
bool Allowed(float x, float s, float e, bool overStart, bool center, bool overEnd) {
  // A boundary point needs the flag of each zone it lies in: with just center set, the line from 0
  // to 10 admits x = 5 but refuses x = 0.
  const bool before = (s < e && s >= x) || (s >= e && s <= x);
  const bool within = Between(x, s, e);
  const bool beyond = (s < e && e <= x) || (s >= e && e >= x);
  return !(before && !overStart) && !(within && !center) && !(beyond && !overEnd);
}

}  // namespace

glm::vec2 Line2::intersec(const Line2& line) const {
  const glm::vec2 p1 = startPoint, p2 = endPoint, p3 = line.startPoint, p4 = line.endPoint;
  const float det = (p2.y - p1.y) * (p3.x - p4.x) - (p1.x - p2.x) * (p4.y - p3.y);
  if (det == 0) return {kNaN, kNaN};
  const Solve s = Lines(p1, p2, p3, p4);
  if (!Between(s.x, p1.x, p2.x) || !Between(s.x, p3.x, p4.x)) return {kNaN, kNaN};
  const float y = Y(s, p1, p2, p3, p4);
  // x alone cannot bound a vertical segment: one from (0,0) to (0,1) and a level line at y = 5
  // agree on x = 0.
  if (!Between(y, p1.y, p2.y) || !Between(y, p3.y, p4.y)) return {kNaN, kNaN};
  return {s.x, y};
}

glm::vec2 Line2::intersec(const Line2& l1, bool o1s, bool c1, bool o1e, const Line2& l2, bool o2s, bool c2,
                          bool o2e) {
  const glm::vec2 p1 = l1.startPoint, p2 = l1.endPoint, p3 = l2.startPoint, p4 = l2.endPoint;
  const float det = (p2.y - p1.y) * (p3.x - p4.x) - (p1.x - p2.x) * (p4.y - p3.y);
  if (det == 0) return {kNaN, kNaN};
  const Solve s = Lines(p1, p2, p3, p4);
  if (!Allowed(s.x, p1.x, p2.x, o1s, c1, o1e) || !Allowed(s.x, p3.x, p4.x, o2s, c2, o2e)) return {kNaN, kNaN};
  return {s.x, Y(s, p1, p2, p3, p4)};
}

bool Line2::isOverStart(float param, float start, float end) {
  return (param <= start && start < end) || (start >= end && param >= start);
}

bool Line2::isOverEnd(float param, float start, float end) {
  return (start < end && param >= end) || (start >= end && param <= end);
}

}  // namespace hh::game
