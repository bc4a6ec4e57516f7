#pragma once

#include "engine/physics/collider_2d.h"

namespace hh {

// An axis-aligned box in its object's frame, centred on the offset.
class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 size() const { return size_; }
  void SetSize(glm::vec2 size);

 protected:
  void BuildPieces(const glm::mat2& k, std::vector<ConvexPiece>& out) const override;

 private:
  glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace hh
