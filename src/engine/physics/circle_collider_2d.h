#pragma once

#include "engine/physics/collider_2d.h"

namespace hh {

// A circle; under a non-uniform scale its radius follows the larger axis.
class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildPieces(const glm::mat2& k, std::vector<ConvexPiece>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace hh
