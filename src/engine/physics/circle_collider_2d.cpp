/*
 * Checks a circle's radius and builds its single round piece, scaled by the object's linear map.
 */
#include "engine/physics/circle_collider_2d.h"

#include <cmath>

#include "engine/base/log.h"

namespace hh {

void CircleCollider2D::SetRadius(float radius) {
  if (!std::isfinite(radius) || radius < 0) {
    Debug::LogWarning("Physics: circle radius " + std::to_string(radius) + " is not a size; using 0");
    radius = 0;
  }
  radius_ = radius;
  MarkShapeDirty();
}

void CircleCollider2D::BuildPieces(const glm::mat2& k, std::vector<ConvexPiece>& out) const {
  ConvexPiece c;
  c.circle = true;
  c.center = k * offset();
  // The columns' lengths are the axis scales: radius 0.5 under scale (2, 3) becomes 1.5.
  c.radius = radius_ * std::max(glm::length(k[0]), glm::length(k[1]));
  out.push_back(c);
}

}  // namespace hh
