#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace hh {

// One convex part of a collider, in the frame of its object's position and rotation (scale and
// offset already applied). A capsule is three of them, a concave polygon several.
// Box2D's limit for one polygon.
inline constexpr int kMaxPieceVertices = 8;

struct ConvexPiece {
  bool circle = false;
  glm::vec2 center{0.0f};         // circle
  float radius = 0.0f;            // circle
  std::vector<glm::vec2> points;  // polygon, any winding
};

}  // namespace hh
