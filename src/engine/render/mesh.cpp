/*
 * Empties a mesh and derives its flat bounding box from the vertices, ignoring z; editing the
 * vertices leaves the box unchanged until RecalculateBounds runs.
 */
#include "engine/render/mesh.h"

namespace hh {

void Mesh::Clear() {
  vertices.clear();
  triangles.clear();
  uv.clear();
  boundsMin_ = boundsMax_ = glm::vec2(0);
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    boundsMin_ = boundsMax_ = glm::vec2(0);
    return;
  }
  boundsMin_ = boundsMax_ = glm::vec2(vertices[0]);
  for (const glm::vec3& v : vertices) {
    boundsMin_ = glm::min(boundsMin_, glm::vec2(v));
    boundsMax_ = glm::max(boundsMax_, glm::vec2(v));
  }
}

}  // namespace hh
