#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace hh {

// A vector outline: move/line/cubic/close, in whatever units the drawing using it is in. Arcs and
// rounded shapes are turned into cubics when added, so the rasteriser only ever sees four verbs.
class Path {
 public:
  enum class Verb : uint8_t { MoveTo, LineTo, CubicTo, Close };

  Path& MoveTo(glm::vec2 p);
  Path& LineTo(glm::vec2 p);
  Path& CubicTo(glm::vec2 c1, glm::vec2 c2, glm::vec2 p);
  Path& QuadTo(glm::vec2 c, glm::vec2 p);
  // Arc around `center`, angles in radians, counter-clockwise when a1 > a0 (in y-up units).
  // Joins the current point with a line, or starts a new sub-path when there is none.
  Path& Arc(glm::vec2 center, float radius, float a0, float a1);
  Path& Close();

  // Whole closed shapes, each its own sub-path.
  Path& Circle(glm::vec2 center, float radius);
  Path& Ellipse(glm::vec2 center, glm::vec2 radii);
  Path& Rect(glm::vec2 min, glm::vec2 size);
  Path& RoundedRect(glm::vec2 min, glm::vec2 size, float radius);
  Path& Polygon(std::span<const glm::vec2> points);
  Path& Polyline(std::span<const glm::vec2> points);  // open

  bool empty() const { return verbs_.empty(); }
  void Clear();
  const std::vector<Verb>& verbs() const { return verbs_; }
  // MoveTo/LineTo take one point, CubicTo three, Close none.
  const std::vector<glm::vec2>& points() const { return points_; }

 private:
  std::vector<Verb> verbs_;
  std::vector<glm::vec2> points_;
  bool open_ = false;  // a sub-path is under way
};

}  // namespace hh
