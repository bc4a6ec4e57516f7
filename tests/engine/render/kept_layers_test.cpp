// The still parts of a frame are kept as images between frames; a frame drawn from them must look
// like the same frame drawn whole, whatever changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/cairo_rasterizer.h"
#include "engine/render/draw_list.h"
#include "engine/render/layer_plan.h"
#include "engine/render/picture.h"

namespace hh {
namespace {

// The largest difference of any channel of any pixel; 0 for equal images.
int LargestDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return 256;
  int worst = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      worst = std::max(worst, std::abs(int((a[i] >> shift) & 0xff) - int((b[i] >> shift) & 0xff)));
  return worst;
}

std::shared_ptr<const Picture> Figure(Color shirt) {
  Picture p;
  p.FillAndStroke(Path().RoundedRect({-8, -10}, {16, 22}, 5), shirt, {Color::Hex(0x2b2b3a), 1.5f});
  p.FillAndStroke(Path().Circle({0, 18}, 8), Color::Hex(0xf6d2b0), {Color::Hex(0x2b2b3a), 1.5f});
  return std::make_shared<const Picture>(p);
}

// A room, a figure walking across it, and an interface over both: what a level looks like.
struct Scene {
  float walker = 40;  // where the figure stands
  std::shared_ptr<const Picture> roomArt = Figure(Color::Hex(0x3d8fd8));
  std::string label = "Level 3";
  float panelOpacity = 0.8f;
  bool line = true;  // the walker's line, from one side to the other

  DrawList Build(glm::vec2 size) const {
    DrawList l;
    l.FillRoundedRect({0, 0}, size, 0, Color::Hex(0xf3efe6));
    l.PushTransform(Affine2::Scale({size.x / 200, size.y / 300}));
    l.FillPath(Path().RoundedRect({10, 200}, {180, 80}, 12),
               Paint::Linear({0, 200}, Color::Hex(0xd8c8a8), {0, 280}, Color::Hex(0xa88860)));
    for (int i = 0; i < 6; ++i) {
      l.PushTransform(Affine2::Translate({25 + 30 * float(i), 120}));
      l.DrawPicture(roomArt, i % 2 ? Color::White() : Color(0.8f, 0.9f, 1, 1));
      l.PopTransform();
    }
    l.PushTransform(Affine2::TRS({walker, 60}, walker * 0.01f, {1, 1}));
    l.DrawPicture(Figure(Color::Hex(0xe14f7d)));
    l.PopTransform();
    if (line)
      l.StrokePath(Path().MoveTo({20, 40}).LineTo({walker, 60}).LineTo({180, 50}), {Color::Hex(0x2f7de1), 3});
    l.PushOpacity(panelOpacity);
    l.FillRoundedRect({10, 10}, {180, 24}, 8, Color::Hex(0x40406a));
    l.PopOpacity();
    l.Text(label, {100, 22}, TextStyle{14, Color::White(), TextAlign::Center, TextBaseline::Middle});
    l.PopTransform();
    return l;
  }
};

class KeptLayersTest : public ::testing::Test {
 protected:
  KeptLayersTest() { whole.SetLayers(false); }

  // Draws the scene with kept layers and whole; the two must match.
  void ExpectSameAsWhole(const Scene& scene, glm::ivec2 size, const std::string& what) {
    const DrawList list = scene.Build(glm::vec2(size));
    const std::vector<uint32_t> fast = kept.DrawToImage(list, size.x, size.y);
    const std::vector<uint32_t>& slow = whole.DrawToImage(list, size.x, size.y);
    EXPECT_LE(LargestDifference(fast, slow), 2) << what;
  }

  CairoRasterizer kept, whole;
};

TEST_F(KeptLayersTest, WalkingFramesMatchWholeFramesAndCopyTheStillParts) {
  Scene scene;
  const glm::ivec2 size{200, 300};
  for (int frame = 0; frame < 8; ++frame) {
    scene.walker = 40 + 10 * float(frame);
    ExpectSameAsWhole(scene, size, "frame " + std::to_string(frame));
  }
  // The room before the walker and the interface after the line come from kept images; only
  // the walker and its line are drawn.
  const CairoRasterizer::FrameWork work = kept.lastFrameWork();
  EXPECT_EQ(work.layersRedrawn, 0);
  EXPECT_GT(work.fromLayers, 15u);
  EXPECT_EQ(work.drawn, 4u);
}

TEST_F(KeptLayersTest, AnyChangeIsDrawnWhereverItIs) {
  struct Case {
    const char* what;
    void (*change)(Scene&);
  };
  const Case cases[] = {
      {"a new skin in the room", [](Scene& s) { s.roomArt = Figure(Color::Hex(0x44aa55)); }},
      {"a label's new text", [](Scene& s) { s.label = "Level 4"; }},
      {"a panel fading", [](Scene& s) { s.panelOpacity = 0.5f; }},
      {"nothing at all", [](Scene&) {}},
  };
  for (const Case& c : cases) {
    Scene scene;
    const glm::ivec2 size{200, 300};
    for (int frame = 0; frame < 4; ++frame) {  // layers are kept from the third frame on
      scene.walker = 40 + 10 * float(frame);
      ExpectSameAsWhole(scene, size, c.what);
    }
    c.change(scene);
    ExpectSameAsWhole(scene, size, c.what);
    scene.walker += 10;
    ExpectSameAsWhole(scene, size, std::string(c.what) + ", a frame later");
  }
}

TEST_F(KeptLayersTest, ANewSizeRedrawsTheLayersAtItsScale) {
  Scene scene;
  for (glm::ivec2 size : {glm::ivec2{200, 300}, glm::ivec2{300, 450}, glm::ivec2{150, 300}}) {
    for (int frame = 0; frame < 4; ++frame) {
      scene.walker += 7;
      ExpectSameAsWhole(scene, size, "at " + std::to_string(size.x) + "x" + std::to_string(size.y));
    }
  }
}

TEST_F(KeptLayersTest, PixelsThatKeepTheLastFrameArePaintedOnlyWhereTheMiddleWasAndIs) {
  Scene scene;
  scene.line = false;
  const glm::ivec2 size{200, 300};
  std::vector<uint32_t> screen(size_t(size.x) * size.y);
  for (int frame = 0; frame < 8; ++frame) {
    scene.walker = frame % 2 ? 160 : 40;      // far from where it was: both places are painted
    if (frame == 5) scene.label = "Level 4";  // the layer over the walker changes once
    const DrawList list = scene.Build(glm::vec2(size));
    kept.Draw(list, reinterpret_cast<uint8_t*>(screen.data()), size.x, size.y, size.x * 4, true);
    EXPECT_LE(LargestDifference(screen, whole.DrawToImage(list, size.x, size.y)), 2) << "frame " << frame;
    const PixelBox changed = kept.lastFrameWork().changed;
    // Whole while the layers are first made and again when one of them changes.
    if (frame >= 2 && frame != 5 && frame != 6)
      EXPECT_LT(changed.width() * changed.height(), size.x * size.y / 2) << "frame " << frame;
    else
      EXPECT_EQ(changed, (PixelBox{0, 0, size.x, size.y})) << "frame " << frame;
  }
}

// The layer over the middle is laid only where it has ink: buttons beside the walker in its rows
// (one in the image's last, narrower column of tiles) and a label across its path must all show.
TEST_F(KeptLayersTest, TheLayerOverShowsWhereverItHasInk) {
  const glm::ivec2 size{200, 120};
  std::vector<uint32_t> screen(size_t(size.x) * size.y);
  const auto walker = Figure(Color::Hex(0xe14f7d));
  for (int frame = 0; frame < 6; ++frame) {
    DrawList l;
    l.FillRoundedRect({0, 0}, glm::vec2(size), 0, Color::Hex(0xf3efe6));
    l.FillCircle({100, 60}, 40, Color::Hex(0x5cc060));
    l.PushTransform(Affine2::TRS({70 + 12 * float(frame), 60}, 0.1f * float(frame), {1.5f, 1.5f}));
    l.DrawPicture(walker);
    l.PopTransform();
    l.FillCircle({14, 60}, 12, Color::Hex(0x4aa3f0));
    l.FillCircle({190, 60}, 12, Color::Hex(0xf5c542));
    l.FillRoundedRect({90, 52}, {24, 14}, 3, Color(0.2f, 0.2f, 0.3f, 0.6f));
    kept.Draw(l, reinterpret_cast<uint8_t*>(screen.data()), size.x, size.y, size.x * 4, true);
    EXPECT_LE(LargestDifference(screen, whole.DrawToImage(l, size.x, size.y)), 2) << "frame " << frame;
    if (frame >= 2)
      EXPECT_LT(kept.lastFrameWork().changed.width(), size.x) << "only round the walker, frame " << frame;
  }
}

// Only where nothing but transforms is open can a layer end: an opacity group or a clip is
// drawn whole on one side.
TEST(LayerPlannerTest, LayersEndOnlyBetweenGroupsAndFollowWhatChanged) {
  auto build = [](float moving, float insideGroup) {
    DrawList l;
    l.FillRoundedRect({0, 0}, {100, 100}, 0, Color::White());
    l.FillCircle({10, 10}, 5, Color::Black());
    l.PushOpacity(0.5f);
    l.FillCircle({20, 20}, 5, Color::Black());
    l.FillCircle({insideGroup, 30}, 5, Color::Black());
    l.PopOpacity();
    l.PushTransform(Affine2::Translate({moving, 0}));
    l.FillCircle({40, 40}, 5, Color::Black());
    l.PopTransform();
    l.FillCircle({50, 50}, 5, Color::Black());
    return l;
  };
  LayerPlanner planner;
  const glm::ivec2 size{100, 100};
  LayerPlanner::Plan first = planner.Next(build(1, 30), size);
  EXPECT_EQ(first.below, 0u) << "nothing is kept before a frame has been seen twice";
  EXPECT_EQ(first.above, 10u);

  LayerPlanner::Plan second = planner.Next(build(2, 30), size);
  EXPECT_EQ(second.below, 6u);  // up to the moving transform
  EXPECT_TRUE(second.redrawBelow);
  EXPECT_EQ(second.above, 9u);  // from its pop
  EXPECT_TRUE(second.redrawAbove);

  LayerPlanner::Plan third = planner.Next(build(3, 30), size);
  EXPECT_EQ(third.below, 6u);
  EXPECT_FALSE(third.redrawBelow) << "an unchanged layer is not drawn again";
  EXPECT_FALSE(third.redrawAbove);

  // A change inside the group: the lower layer ends before the group opens.
  LayerPlanner::Plan fourth = planner.Next(build(3, 31), size);
  EXPECT_EQ(fourth.below, 2u);
  EXPECT_TRUE(fourth.redrawBelow);

  // A new size is a new picture: nothing moved, so all of it is one lower layer.
  LayerPlanner::Plan resized = planner.Next(build(3, 31), {120, 100});
  EXPECT_EQ(resized.below, 10u);
  EXPECT_TRUE(resized.redrawBelow);
  EXPECT_EQ(resized.above, 10u);
}

}  // namespace
}  // namespace hh
