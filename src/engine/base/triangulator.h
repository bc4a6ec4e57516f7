#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace hh {

// The one ear clipper of the house: level meshes, the polygon-to-mesh component and the physics
// outline splitter all cut their outlines here, so they agree on what a bad outline gives.
class Triangulator {
 public:
  explicit Triangulator(std::vector<glm::vec2> points) : m_points(std::move(points)) {}

  // Vertex indices, three per triangle, clockwise (the list is reversed at the end, as meshes
  // expect). A self-crossing outline gives the triangles found before the clipper got stuck.
  std::vector<int> Triangulate();
  // True after Triangulate() gave up on an outline that crosses itself.
  bool bad() const { return bad_; }
  // Half the shoelace sum: positive for a counter-clockwise outline.
  float Area() const;

 private:
  bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
  static bool InsideTriangle(glm::vec2 A, glm::vec2 B, glm::vec2 C, glm::vec2 P);

  std::vector<glm::vec2> m_points;
  bool bad_ = false;
};

}  // namespace hh
