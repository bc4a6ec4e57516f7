#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace hh {

struct ConvexDecomposition {
  std::vector<std::vector<glm::vec2>> pieces;  // counter-clockwise, at most maxVertices each
  bool simple = true;  // false when the outline crosses itself and only part could be split
};

// Splits one closed outline (either winding, convex or concave) into convex pieces: ear clipping,
// then merging neighbouring triangles while the result stays convex. Repeated and collinear points
// are dropped first; an outline with no area gives no pieces.
ConvexDecomposition DecomposeConvex(const std::vector<glm::vec2>& outline, int maxVertices);

}  // namespace hh
