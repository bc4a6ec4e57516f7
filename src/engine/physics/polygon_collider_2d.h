#pragma once

#include <vector>

#include "engine/physics/collider_2d.h"

namespace hh {

// One or more closed outlines in the object's local frame, convex or concave, either winding.
// Each path is solid on its own (paths do not cut holes in each other). The outlines stay as
// given for code that reads them; collision uses a convex split made when a path is set.
class PolygonCollider2D : public Collider2D {
 public:
  int pathCount() const { return int(paths_.size()); }
  // Fewer paths drops the last ones; more adds empty ones.
  void SetPathCount(int count);
  // Empty for an index outside 0..pathCount-1.
  const std::vector<glm::vec2>& GetPath(int index) const;
  // Setting a path past the end adds empty paths up to it.
  void SetPath(int index, std::vector<glm::vec2> points);
  int GetTotalPointCount() const;
  // Path 0.
  const std::vector<glm::vec2>& points() const { return GetPath(0); }
  void SetPoints(std::vector<glm::vec2> points);

 protected:
  void BuildPieces(const glm::mat2& k, std::vector<ConvexPiece>& out) const override;

 private:
  std::vector<std::vector<glm::vec2>> paths_;
  std::vector<std::vector<glm::vec2>> localPieces_;  // convex, from every path
  void Decompose();
};

}  // namespace hh
