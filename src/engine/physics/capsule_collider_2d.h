#pragma once

#include "engine/physics/collider_2d.h"

namespace hh {

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// A stadium fitted in the box `size` around the offset: a vertical capsule has round ends at the
// top and bottom, width = diameter. A capsule shorter than it is wide is a circle.
class CapsuleCollider2D : public Collider2D {
 public:
  glm::vec2 size() const { return size_; }
  void SetSize(glm::vec2 size);
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction);

 protected:
  void BuildPieces(const glm::mat2& k, std::vector<ConvexPiece>& out) const override;

 private:
  glm::vec2 size_{0.5f, 1.0f};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace hh
