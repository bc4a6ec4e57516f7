#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace hh::game {

// The rope's points from the anchor at the home to the navigator, with their running lengths.
class RopePoint {
 public:
  struct Point {
    int index = 0;
    glm::vec2 position{0};
    bool isCollided = false;  // the last frozen point at the latest re-lay; nothing reads it
    float segmentLength = 0;  // to the previous point
    float pointDistance = 0;  // along the rope from the anchor
  };

  float totalLength = 0;
  std::vector<Point> points;

  // The place `distance` along the rope; the anchor at or below 0, the free end past the end.
  glm::vec2 GetPostion(float distance) const;
};

}  // namespace hh::game
