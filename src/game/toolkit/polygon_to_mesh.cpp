/*
 * Builds a flat mesh from the collider's outline and hands it to the object's mesh filter and
 * renderer, adding either one if absent. Without a collider the outline is empty, and so are the
 * mesh and the line.
 */
#include "game/toolkit/polygon_to_mesh.h"

#include <algorithm>
#include <memory>

#include "engine/base/triangulator.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace hh::game {

void PolygonToMesh::UpdateMesh() {
  auto* collider = GetComponent<PolygonCollider2D>();
  const std::vector<glm::vec2> outline = collider ? collider->points() : std::vector<glm::vec2>{};

  auto mesh = std::make_shared<Mesh>();
  for (glm::vec2 p : outline) mesh->vertices.push_back({p, 0});
  mesh->triangles = Triangulator(outline).Triangulate();
  float scale = 1;
  // The scale is the product of the inverses: {2, 4} gives 0.125, and the default entry about
  // 0.76. Zeros are skipped to avoid dividing by them.
  for (float s : textureScale)
    if (s != 0) scale *= 1 / s;
  // A negative product also ends up at 0.001.
  scale = std::max(scale, 0.001f);
  for (glm::vec2 p : outline) mesh->uv.push_back(p * scale);
  mesh->RecalculateTangents();
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();

  auto* filter = GetComponent<MeshFilter>();
  if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
  filter->mesh = mesh;
  auto* renderer = GetComponent<MeshRenderer>();
  if (!renderer) renderer = gameObject()->AddComponent<MeshRenderer>();
  renderer->material = material;

  if (auto* line = GetComponent<LineRenderer>()) {
    std::vector<glm::vec3> positions;
    for (glm::vec2 p : outline) positions.push_back({p, 0});
    line->SetPositions(positions);
  }
}

}  // namespace hh::game
