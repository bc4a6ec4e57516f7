#pragma once

#include <glm/glm.hpp>

namespace hh::game {

// A line segment with intersection helpers. (NaN, NaN) stands for "no intersection".
class Line2 {
 public:
  glm::vec2 startPoint{0}, endPoint{0};

  Line2(glm::vec2 startPoint, glm::vec2 endPoint) : startPoint(startPoint), endPoint(endPoint) {}

  glm::vec2 intersec(const Line2& line) const;
  // The crossing of the two infinite lines, kept only when its x falls in an allowed zone of
  // each line: before its start, within it, or beyond its end.
  static glm::vec2 intersec(const Line2& line1, bool line1OverStart, bool line1Center, bool line1OverEnd,
                            const Line2& line2, bool line2OverStart, bool line2Center, bool line2OverEnd);
  static bool isOverStart(float param, float start, float end);
  static bool isOverEnd(float param, float start, float end);
};

// A pair of whole numbers.
struct Index2 {
  int x = 0, y = 0;
  Index2(int x, int y) : x(x), y(y) {}
};

}  // namespace hh::game
