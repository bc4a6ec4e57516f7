/*
 * Checks a box's size and turns the box into one four-point convex piece, built in BuildPieces
 * after a change has marked the shape dirty.
 */
#include "engine/physics/box_collider_2d.h"

#include <cmath>

#include "engine/base/log.h"

namespace hh {

void BoxCollider2D::SetSize(glm::vec2 size) {
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0 || size.y < 0) {
    Debug::LogWarning("Physics: box size (" + std::to_string(size.x) + ", " + std::to_string(size.y) +
                      ") is not a size; negative or broken sides become 0");
    // Each side is mended on its own: (-2, 3) becomes (0, 3).
    size = {std::isfinite(size.x) ? std::max(size.x, 0.0f) : 0.0f,
            std::isfinite(size.y) ? std::max(size.y, 0.0f) : 0.0f};
  }
  size_ = size;
  MarkShapeDirty();
}

void BoxCollider2D::BuildPieces(const glm::mat2& k, std::vector<ConvexPiece>& out) const {
  const glm::vec2 h = size_ * 0.5f, o = offset();
  ConvexPiece p;
  // The offset is added before k, so scale moves the centre too: width 2, offset x 1 and a doubled
  // x span 0 to 4.
  p.points = {k * (o + glm::vec2(-h.x, -h.y)), k * (o + glm::vec2(h.x, -h.y)), k * (o + glm::vec2(h.x, h.y)),
              k * (o + glm::vec2(-h.x, h.y))};
  out.push_back(std::move(p));
}

}  // namespace hh
