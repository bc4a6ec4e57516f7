#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace hh {

// Triangles in the object's units: three vertex indices per triangle.
class Mesh {
 public:
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  std::vector<glm::vec2> uv;

  void Clear();
  // Our meshes are flat and unlit; these keep the engine's calls meaningful where it matters.
  void RecalculateBounds();
  void RecalculateNormals() {}
  void RecalculateTangents() {}
  glm::vec2 boundsMin() const { return boundsMin_; }
  glm::vec2 boundsMax() const { return boundsMax_; }

 private:
  glm::vec2 boundsMin_{0}, boundsMax_{0};
};

}  // namespace hh
