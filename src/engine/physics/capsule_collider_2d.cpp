/*
 * Checks a capsule's size and builds it from convex pieces: a circle at each end and a rectangle
 * between them, or a single circle when there is no straight part.
 */
#include "engine/physics/capsule_collider_2d.h"

#include <cmath>

#include "engine/base/log.h"

namespace hh {

void CapsuleCollider2D::SetSize(glm::vec2 size) {
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0 || size.y < 0) {
    Debug::LogWarning("Physics: capsule size (" + std::to_string(size.x) + ", " + std::to_string(size.y) +
                      ") is not a size; negative or broken sides become 0");
    size = {std::isfinite(size.x) ? std::max(size.x, 0.0f) : 0.0f,
            std::isfinite(size.y) ? std::max(size.y, 0.0f) : 0.0f};
  }
  size_ = size;
  MarkShapeDirty();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
  direction_ = direction;
  MarkShapeDirty();
}

void CapsuleCollider2D::BuildPieces(const glm::mat2& k, std::vector<ConvexPiece>& out) const {
  // Scale stretches the capsule along the object's axes; it stays round (shear is ignored).
  const float sx = glm::length(k[0]), sy = glm::length(k[1]);
  // An axis scaled to zero has no direction to normalise, so a unit vector stands in and nothing
  // is divided by zero.
  const glm::vec2 ax = sx > 0 ? k[0] / sx : glm::vec2(1, 0);
  const glm::vec2 ay = sy > 0 ? k[1] / sy : glm::vec2(-ax.y, ax.x);
  const glm::vec2 c = k * offset();
  const bool vertical = direction_ == CapsuleDirection2D::Vertical;
  const float across = vertical ? size_.x * sx : size_.y * sy;
  const float along = vertical ? size_.y * sy : size_.x * sx;
  const glm::vec2 axis = vertical ? ay : ax, side = vertical ? ax : ay;
  const float r = across * 0.5f;
  // Distance from the centre to each end circle's centre: a vertical 0.5 by 1 capsule at scale 1
  // has r = 0.25 and half = 0.5 - 0.25 = 0.25.
  const float half = std::max(0.0f, along * 0.5f - r);

  ConvexPiece end;
  end.circle = true;
  end.radius = r;
  end.center = c + axis * half;
  out.push_back(end);
  // At half 0 both circles would coincide and the rectangle would have no length.
  if (half <= 0) return;
  end.center = c - axis * half;
  out.push_back(end);
  ConvexPiece mid;
  // Runs from one circle's centre to the other's and is 2r wide, so its sides meet the circles at
  // their widest.
  mid.points = {c - axis * half - side * r, c - axis * half + side * r, c + axis * half + side * r,
                c + axis * half - side * r};
  out.push_back(std::move(mid));
}

}  // namespace hh
