/*
 * Builds frames from small scenes, rasterizes them in memory and reads single pixels back to see
 * what was drawn where. A scene's renderers are sorted and written to a draw list under a camera
 * view, and the rasterizer turns that list into an image. World points go through the view's own
 * transform to find their pixel, with rows counted from the top. The images are 90 by 160, so a
 * view of size 8 has 10 pixels to a unit.
 */
#include "engine/render/frame_builder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/cairo_rasterizer.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/picture_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace hh {
namespace {

class FrameBuilderTest : public ::testing::Test {
 protected:
  // The picture is one unit across, so a dot at scale 1 has radius 0.5. It is registered by name
  // outside the engine, which is why TearDown has to take it out again.
  void SetUp() override {
    Picture dot("Test/Dot");
    dot.Fill(Path().Circle({0, 0}, 0.5f), Color::White());
    PictureRegistry::Register("Test/Dot", std::move(dot));
  }
  void TearDown() override { PictureRegistry::Unregister("Test/Dot"); }

  SpriteRenderer* Dot(const char* name, glm::vec2 at, Color color, std::string layer = "Default",
                      int order = 0) {
    Object* o = Object::Create(name);
    o->SetPosition({at, 0});
    auto* s = o->AddComponent<SpriteRenderer>();
    s->SetSprite("Test/Dot");
    s->color = color;
    s->sortingLayerName = std::move(layer);
    s->sortingOrder = order;
    return s;
  }

  Engine engine;
};

TEST_F(FrameBuilderTest, SortsByLayerThenOrderThenHierarchy) {
  auto* a = Dot("a", {0, 0}, Color::White(), "Foreground", 0);
  auto* b = Dot("b", {0, 0}, Color::White(), "Default", 5);
  auto* c = Dot("c", {0, 0}, Color::White(), "Default", -1);
  auto* d = Dot("d", {0, 0}, Color::White(), "Default", 5);
  auto* e = Dot("e", {0, 0}, Color::White(), "Background", 100);
  auto* hidden = Dot("hidden", {0, 0}, Color::White());
  hidden->gameObject()->SetActive(false);
  auto* off = Dot("off", {0, 0}, Color::White());
  off->SetEnabled(false);
  // The layer decides first: e is lowest in spite of its order of 100, and a is on top with order
  // 0. Within Default c comes before b and d, which tie at 5 and keep the order they were created
  // in. Inactive objects and disabled renderers are left out.
  std::vector<const Renderer*> expected{e, c, b, d, a};
  EXPECT_EQ(FrameBuilder::SortedRenderers(engine.world()), expected);
}

TEST_F(FrameBuilderTest, AFrameShowsObjectsWhereTheCameraSeesThem) {
  const Color red(1, 0, 0), green(0, 1, 0);
  Dot("centre", {0, 0}, red);
  Object* parent = Object::Create("parent");
  parent->SetPosition({2, 4, 0});
  parent->SetLocalScale({2, 2, 1});
  // With false the child keeps its local position and scale, so it ends up at (2, 4) and twice as
  // large.
  Dot("child", {0, 0}, green)->gameObject()->SetParent(parent, false);
  // A later, higher-ordered dot covers the centre one only where they overlap.
  Dot("cover", {0.5f, 0}, green, "Default", 1);

  CameraView view{{0, 0}, 8, 90, 160};
  DrawList list;
  FrameBuilder::Build(engine.world(), view, list);
  CairoRasterizer r;
  const auto& image = r.DrawToImage(list, 90, 160);
  auto pixel = [&](glm::vec2 world) {
    glm::vec2 p = view.WorldToImage().Apply(world);
    return UnpackPixel(image[size_t(int(p.y)) * 90 + size_t(int(p.x))]);
  };
  // The cover spans 0 to 1 and the centre dot -0.5 to 0.5, so this point is still red while 0.4 is
  // already covered.
  EXPECT_GT(pixel({-0.3f, 0}).r, 0.9f);
  EXPECT_GT(pixel({0.4f, 0}).g, 0.9f);
  EXPECT_GT(pixel({2, 4}).g, 0.9f);
  EXPECT_GT(pixel({2.8f, 4}).g, 0.9f);  // scaled by its parent: radius 1
  // The view reaches 4.5 units sideways and 8 upwards; this point is one pixel in from the top
  // left corner, away from the dots.
  Color corner = pixel({-4.4f, 7.9f});
  EXPECT_NEAR(corner.r, view.backgroundColor.r, 0.02f);
  EXPECT_NEAR(corner.b, view.backgroundColor.b, 0.02f);
}

TEST_F(FrameBuilderTest, WorldSpaceLinesIgnoreTheirObjectAndScreenLayersDrawLast) {
  // The object stands at (3, 3) while the points lie round the origin, which tells the two spaces
  // apart.
  Object* o = Object::Create("line");
  o->SetPosition({3, 3, 0});
  auto* line = o->AddComponent<LineRenderer>();
  line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
  line->startWidth = line->endWidth = 0.5f;
  line->material.color = Color(1, 0, 0);

  struct Overlay : ScreenLayerDrawer {
    void DrawScreen(DrawList& list, glm::vec2 screen) override {
      // Screen units: bottom left origin.
      list.FillRoundedRect({0, 0}, {screen.x, 10}, 0, Color(0, 0, 1));
    }
  } overlay;
  FrameBuilder::AddScreenLayer(&overlay);

  CameraView view{{0, 0}, 8, 90, 160};
  DrawList list;
  FrameBuilder::Build(engine.world(), view, list);
  CairoRasterizer r;
  std::vector<uint32_t> image = r.DrawToImage(list, 90, 160);
  auto at = [&](int x, int y) { return UnpackPixel(image[size_t(y) * 90 + size_t(x)]); };
  glm::vec2 centre = view.WorldToImage().Apply({0, 0});
  EXPECT_GT(at(int(centre.x), int(centre.y)).r, 0.9f);
  // Row 155 is less than 10 units above the bottom edge, inside the overlay's strip.
  EXPECT_GT(at(45, 155).b, 0.9f);  // bottom rows of the image
  EXPECT_LT(at(45, 155).r, 0.1f);
  // The overlay is a local that was registered by address, so it must be taken out before the test
  // returns.
  FrameBuilder::RemoveScreenLayer(&overlay);

  // The points now count from the object, and the line runs from (2, 3) to (4, 3).
  line->useWorldSpace = false;
  // The list is filled a second time. Were the first build's line still in it, the centre would
  // stay red and the last check would fail.
  FrameBuilder::Build(engine.world(), view, list);
  const auto& moved = r.DrawToImage(list, 90, 160);
  glm::vec2 p = view.WorldToImage().Apply({3, 3});
  EXPECT_GT(UnpackPixel(moved[size_t(p.y) * 90 + size_t(p.x)]).r, 0.9f);
  EXPECT_GT(UnpackPixel(moved[size_t(centre.y) * 90 + size_t(centre.x)]).g, 0.8f);  // background, not red
}

TEST_F(FrameBuilderTest, TheMainCameraFramesTheSnapshot) {
  Object* cam = Object::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->SetPosition({10, 0, -10});
  // Size 4 shows 8 units in 160 pixels, which is 20 pixels to a unit.
  cam->AddComponent<Camera>()->orthographicSize = 4;
  Dot("dot", {10, 0}, Color(1, 0, 0));
  CameraView view = FrameBuilder::MainView(90, 160);
  EXPECT_EQ(view.position, glm::vec2(10, 0));
  EXPECT_EQ(view.orthographicSize, 4);
  DrawList list;
  FrameBuilder::BuildMain(engine.world(), 90, 160, list);
  CairoRasterizer r;
  const auto& image = r.DrawToImage(list, 90, 160);
  // Row 80, column 45 is the middle of the image, where the camera at x 10 puts the dot.
  EXPECT_GT(UnpackPixel(image[80 * 90 + 45]).r, 0.9f);
  EXPECT_LT(UnpackPixel(image[80 * 90 + 45]).g, 0.1f);
  // Radius 0.5 at 20 pixels a unit: 10 pixels out is the edge.
  EXPECT_GT(UnpackPixel(image[80 * 90 + 45 + 13]).g, 0.3f);

  auto png = std::filesystem::temp_directory_path() / "hh_frame_builder_test.png";
  // An empty string means success; otherwise it would hold the error.
  EXPECT_EQ(RenderFrameToPng(png.string(), 90, 160), "");
  EXPECT_GT(std::filesystem::file_size(png), 100u);
  std::filesystem::remove(png);
}

}  // namespace
}  // namespace hh
