/*
 * Merges a mesh's triangles into one path and fills it, over an optional rim stroked first.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/mesh_filter.h"
#include "engine/scene/object.h"

namespace hh {

void MeshRenderer::Draw(DrawList& list, const RenderContext&) const {
  auto* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->mesh || material.color.a <= 0) return;
  const Mesh& mesh = *filter->mesh;
  const int n = int(mesh.vertices.size());
  Path path;
  // The bound drops a trailing incomplete triangle.
  for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
    // A triangle with an index outside the vertices is skipped and the rest still draw.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    glm::vec2 t[3] = {glm::vec2(mesh.vertices[size_t(a)]), glm::vec2(mesh.vertices[size_t(b)]),
                      glm::vec2(mesh.vertices[size_t(c)])};
    // One winding for every triangle, so the non-zero fill is their union, without seams.
    float cross = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x);
    // A negative cross product means clockwise with y up; swapping two corners reverses it.
    if (cross < 0) std::swap(t[1], t[2]);
    path.Polygon(t);
  }
  if (path.empty()) return;
  if (material.outlineWidth > 0) {
    StrokeStyle s;
    s.paint = material.outlineColor;
    // Half the stroke falls inside the shape, under the fill, so twice outlineWidth leaves the
    // full width outside.
    s.width = material.outlineWidth * 2;
    list.StrokePath(path, s);
  }
  list.FillPath(std::move(path), material.color);
}

}  // namespace hh
