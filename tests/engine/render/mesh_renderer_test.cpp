#include "engine/render/mesh_renderer.h"

#include <gtest/gtest.h>

#include "engine/render/cairo_rasterizer.h"
#include "engine/render/frame_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace hh {
namespace {

// Triangulators hand back triangles of either winding; the fill must still be their union.
TEST(MeshRenderer, FillsTheUnionOfItsTrianglesWhateverTheirWinding) {
  Engine engine;
  Object* o = Object::Create("ground");
  o->SetPosition({1, 0, 0});
  auto* filter = o->AddComponent<MeshFilter>();
  filter->mesh = std::make_shared<Mesh>();
  filter->mesh->vertices = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
  filter->mesh->triangles = {0, 1, 2, 0, 3, 2, 0, 1, 99};  // second one clockwise; last one bad
  auto* mesh = o->AddComponent<MeshRenderer>();
  mesh->material.color = Color(0, 0, 0);

  CameraView view{{0, 0}, 8, 90, 160};
  DrawList list;
  FrameBuilder::Build(engine.world(), view, list);
  CairoRasterizer r;
  const auto& image = r.DrawToImage(list, 90, 160);
  auto lum = [&](glm::vec2 world) {
    glm::vec2 p = view.WorldToImage().Apply(world);
    Color c = UnpackPixel(image[size_t(p.y) * 90 + size_t(p.x)]);
    return c.r + c.g + c.b;
  };
  for (glm::vec2 inside : {glm::vec2(1, 0), glm::vec2(0, 1.5f), glm::vec2(2, -1.5f), glm::vec2(-0.5f, -1.5f)})
    EXPECT_LT(lum(inside), 0.05f) << inside.x << "," << inside.y;
  EXPECT_GT(lum({-1.5f, 0}), 1.5f);  // left of the moved square
}

}  // namespace
}  // namespace hh
