/*
 * Builds the shapes the pictures are made of and paints them with an ink outline. The shape
 * functions return a new path by value and share no state, so a path can be moved straight into
 * Inked or a picture's fill.
 */
#include "game/art/art_kit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hh::game::art {

StrokeStyle Outline(float width, Color color) {
  StrokeStyle s;
  s.paint = color;
  s.width = width;
  return s;
}

// Moves each channel part of the way to white or black: 0.6 becomes 0.8 at 0.5 and 0.3 at -0.5.
// Alpha stays.
Color Shade(Color c, float amount) {
  auto f = [&](float v) { return amount >= 0 ? v + (1 - v) * amount : v * (1 + amount); };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

Path Capsule(glm::vec2 a, glm::vec2 b, float width) {
  const float r = width / 2;
  const glm::vec2 d = b - a;
  const float angle = std::atan2(d.y, d.x);
  constexpr float kHalfPi = 1.5707964f;
  Path p;
  // Two half circles facing away from each other. From (0, 0) to (1, 0) the one at b runs from -90
  // to 90 degrees and the one at a from 90 to 270. Equal points give a full circle.
  p.Arc(b, r, angle - kHalfPi, angle + kHalfPi);
  p.Arc(a, r, angle + kHalfPi, angle + 3 * kHalfPi);
  p.Close();
  return p;
}

Path Circle(glm::vec2 c, float r) {
  return Path().Circle(c, r);
}
Path Ellipse(glm::vec2 c, glm::vec2 r) {
  return Path().Ellipse(c, r);
}
Path RoundRect(glm::vec2 min, glm::vec2 size, float radius) {
  return Path().RoundedRect(min, size, radius);
}

Path Poly(std::initializer_list<glm::vec2> points) {
  std::vector<glm::vec2> v(points);
  return Path().Polygon(v);
}

Path Blob(std::initializer_list<glm::vec2> points) {
  std::vector<glm::vec2> v(points);
  Path p;
  const size_t n = v.size();
  // Fewer than three points enclose nothing, so the path stays empty.
  if (n < 3) return p;
  p.MoveTo(v[0]);
  for (size_t i = 0; i < n; ++i) {
    // Neighbours wrap around the ends; adding n first keeps the unsigned index from going below
    // zero.
    const glm::vec2 p0 = v[(i + n - 1) % n], p1 = v[i], p2 = v[(i + 1) % n], p3 = v[(i + 2) % n];
    // Both curves meeting at a point take their direction from the same two neighbours, so there
    // is no corner.
    p.CubicTo(p1 + (p2 - p0) / 6.0f, p2 - (p3 - p1) / 6.0f, p2);
  }
  p.Close();
  return p;
}

Path Star(glm::vec2 c, float outer, float inner, float rotationDegrees) {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, outer and inner in turn, with the first straight up.
    const float a = glm::radians(90 + rotationDegrees + 36.0f * float(i));
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return Path().Polygon(pts);
}

Path Heart(glm::vec2 c, float s) {
  Path p;
  p.MoveTo(c + s * glm::vec2(0, -0.5f));
  p.CubicTo(c + s * glm::vec2(-0.15f, -0.35f), c + s * glm::vec2(-0.55f, -0.1f),
            c + s * glm::vec2(-0.5f, 0.18f));
  p.CubicTo(c + s * glm::vec2(-0.45f, 0.5f), c + s * glm::vec2(-0.05f, 0.5f), c + s * glm::vec2(0, 0.22f));
  p.CubicTo(c + s * glm::vec2(0.05f, 0.5f), c + s * glm::vec2(0.45f, 0.5f), c + s * glm::vec2(0.5f, 0.18f));
  p.CubicTo(c + s * glm::vec2(0.55f, -0.1f), c + s * glm::vec2(0.15f, -0.35f), c + s * glm::vec2(0, -0.5f));
  p.Close();
  return p;
}

void Inked(Picture& p, Path path, Paint fill, float width) {
  p.FillAndStroke(std::move(path), fill, Outline(width));
}

}  // namespace hh::game::art
