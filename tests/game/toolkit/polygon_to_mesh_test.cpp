/*
 * A polygon collider's outline is turned into a filled mesh with texture coordinates, and the same
 * points go to a line renderer if there is one. The shape is built inactive and the mesh appears
 * on activation; later changes to the fields need a call to UpdateMesh.
 */
#include "game/toolkit/polygon_to_mesh.h"

#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace hh::game {
namespace {

Object* Shape(const std::vector<glm::vec2>& points, bool line) {
  Object* o = Object::Create("shape");
  // Stays inactive so that the caller can add PolygonToMesh and set its material before anything
  // wakes.
  o->SetActive(false);
  o->AddComponent<PolygonCollider2D>()->SetPoints(points);
  if (line) o->AddComponent<LineRenderer>();
  return o;
}

TEST(PolygonToMeshTest, FillsTheOutlineScalesTheTextureAndFeedsTheLine) {
  Engine engine;
  const std::vector<glm::vec2> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  Object* o = Shape(square, true);
  auto* p = o->AddComponent<PolygonToMesh>();
  p->material.color = Color(0, 1, 0);
  o->SetActive(true);
  const Mesh& mesh = *o->GetComponent<MeshFilter>()->mesh;
  EXPECT_EQ(mesh.vertices.size(), 4u);
  EXPECT_EQ(mesh.triangles.size(), 6u);
  ASSERT_EQ(mesh.uv.size(), 4u);
  // Vertex 2 is the corner (2, 2), so its u is the x position times the scale: 1.52.
  EXPECT_NEAR(mesh.uv[2].x, 2 * 0.76f, 1e-4f);  // the default texture scale
  EXPECT_EQ(o->GetComponent<MeshRenderer>()->material.color.g, 1);
  EXPECT_EQ(o->GetComponent<LineRenderer>()->positionCount(), 4);

  const struct {
    const char* name;
    std::vector<float> scales;
    // The scale is one over the product of the entries: {2, 4} gives 1/8 = 0.125, while 1/1e6 is
    // raised to 0.001. Vertex 1 is at x = 2, hence the doubled value in the check.
    float expected;
  } cases[] = {
      {"two entries multiply", {2, 4}, 0.125f},
      {"never below a thousandth", {1e6f}, 0.001f},
      {"a zero entry is skipped", {0, 2}, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    p->textureScale = c.scales;
    p->UpdateMesh();
    EXPECT_NEAR(o->GetComponent<MeshFilter>()->mesh->uv[1].x, 2 * c.expected, 1e-6f);
    EXPECT_EQ(o->GetComponents<MeshRenderer>().size(), 1u);  // reused, not added again
  }
}

TEST(PolygonToMeshTest, FewerThanThreePointsGiveAnEmptyMesh) {
  Engine engine;
  Object* o = Shape({{0, 0}, {1, 0}}, false);
  o->AddComponent<PolygonToMesh>();
  o->SetActive(true);
  EXPECT_TRUE(o->GetComponent<MeshFilter>()->mesh->triangles.empty());
}

}  // namespace
}  // namespace hh::game
