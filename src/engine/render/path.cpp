/*
 * Records outlines as a list of verbs and a flat list of points that readers walk in step, turning
 * every curve into cubics. The open_ flag ties the calls together: a drawing call with no sub-path
 * under way starts one, and Close ends it. Whole shapes clear the flag first, so they never join
 * what came before.
 */
#include "engine/render/path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hh {

Path& Path::MoveTo(glm::vec2 p) {
  verbs_.push_back(Verb::MoveTo);
  points_.push_back(p);
  open_ = true;
  return *this;
}

Path& Path::LineTo(glm::vec2 p) {
  if (!open_) return MoveTo(p);
  verbs_.push_back(Verb::LineTo);
  points_.push_back(p);
  return *this;
}

// With no sub-path under way the curve starts at its first control point, so a MoveTo still comes
// first.
Path& Path::CubicTo(glm::vec2 c1, glm::vec2 c2, glm::vec2 p) {
  if (!open_) MoveTo(c1);
  verbs_.push_back(Verb::CubicTo);
  points_.insert(points_.end(), {c1, c2, p});
  return *this;
}

// Puts the cubic's controls two thirds of the way from each end to `c`: from (0,0) by (3,3) to
// (6,0) they are (2,2) and (4,2).
Path& Path::QuadTo(glm::vec2 c, glm::vec2 p) {
  glm::vec2 p0 = open_ && !points_.empty() ? points_.back() : c;
  return CubicTo(p0 + (c - p0) * (2.0f / 3.0f), p + (c - p) * (2.0f / 3.0f), p);
}

Path& Path::Arc(glm::vec2 center, float radius, float a0, float a1) {
  auto at = [&](float a) { return center + radius * glm::vec2(std::cos(a), std::sin(a)); };
  if (!std::isfinite(a0) || !std::isfinite(a1) || !std::isfinite(radius)) return *this;
  LineTo(at(a0));
  float sweep = a1 - a0;
  // Quarter turns or less per cubic keep the error far below a pixel.
  int pieces = std::max(1, int(std::ceil(std::abs(sweep) / (std::numbers::pi_v<float> / 2) - 1e-4f)));
  // The small bias above keeps rounding from splitting an exact quarter turn in two. Past 16 full
  // turns this cap makes the pieces longer than a quarter.
  pieces = std::min(pieces, 64);
  float step = sweep / float(pieces);
  // A quarter turn gives about 0.5523, the constant Ellipse uses. A negative step makes `k`
  // negative, which turns the tangents round for clockwise arcs.
  float k = 4.0f / 3.0f * std::tan(step / 4);
  for (int i = 0; i < pieces; ++i) {
    float s = a0 + step * float(i), e = s + step;
    glm::vec2 ps = at(s), pe = at(e);
    glm::vec2 ts(-std::sin(s), std::cos(s)), te(-std::sin(e), std::cos(e));
    CubicTo(ps + ts * (k * radius), pe - te * (k * radius), pe);
  }
  return *this;
}

// Does nothing without an open sub-path, so a repeated call adds no stray verb.
Path& Path::Close() {
  if (open_) verbs_.push_back(Verb::Close);
  open_ = false;
  return *this;
}

Path& Path::Circle(glm::vec2 center, float radius) {
  return Ellipse(center, {radius, radius});
}

Path& Path::Ellipse(glm::vec2 center, glm::vec2 radii) {
  constexpr float k = 0.5522847f;
  float rx = radii.x, ry = radii.y;
  open_ = false;
  MoveTo(center + glm::vec2(rx, 0));
  CubicTo(center + glm::vec2(rx, k * ry), center + glm::vec2(k * rx, ry), center + glm::vec2(0, ry));
  CubicTo(center + glm::vec2(-k * rx, ry), center + glm::vec2(-rx, k * ry), center + glm::vec2(-rx, 0));
  CubicTo(center + glm::vec2(-rx, -k * ry), center + glm::vec2(-k * rx, -ry), center + glm::vec2(0, -ry));
  CubicTo(center + glm::vec2(k * rx, -ry), center + glm::vec2(rx, -k * ry), center + glm::vec2(rx, 0));
  return Close();
}

Path& Path::Rect(glm::vec2 min, glm::vec2 size) {
  open_ = false;
  MoveTo(min);
  LineTo(min + glm::vec2(size.x, 0));
  LineTo(min + size);
  LineTo(min + glm::vec2(0, size.y));
  return Close();
}

Path& Path::RoundedRect(glm::vec2 min, glm::vec2 size, float radius) {
  // At most half the shorter side: a 10 by 4 box asked for radius 5 gets 2.
  float r = std::clamp(radius, 0.0f, std::min(std::abs(size.x), std::abs(size.y)) / 2);
  if (r <= 0) return Rect(min, size);
  constexpr float pi = std::numbers::pi_v<float>;
  glm::vec2 max = min + size;
  open_ = false;
  // The cleared flag makes this arc start with a MoveTo; each later arc's joining line draws a
  // straight edge, and Close draws the last.
  Arc({max.x - r, min.y + r}, r, -pi / 2, 0);
  Arc({max.x - r, max.y - r}, r, 0, pi / 2);
  Arc({min.x + r, max.y - r}, r, pi / 2, pi);
  Arc({min.x + r, min.y + r}, r, pi, 3 * pi / 2);
  return Close();
}

Path& Path::Polygon(std::span<const glm::vec2> points) {
  // Needed here as well as in Polyline, or Close would end a sub-path the caller still has under
  // way.
  if (points.empty()) return *this;
  Polyline(points);
  return Close();
}

Path& Path::Polyline(std::span<const glm::vec2> points) {
  if (points.empty()) return *this;
  open_ = false;
  MoveTo(points[0]);
  for (size_t i = 1; i < points.size(); ++i) LineTo(points[i]);
  return *this;
}

void Path::Clear() {
  verbs_.clear();
  points_.clear();
  open_ = false;
}

}  // namespace hh
