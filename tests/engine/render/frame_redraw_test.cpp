// A frame that looks like the last one drawn is not drawn again; any change draws it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/cairo_rasterizer.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_builder.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw.h"
#include "game/ui/game_view_fixture.h"
#include "game/ui/ui_manager.h"
#include "support/storage_fixture.h"

namespace hh {
namespace {

TEST(DrawListSignatureTest, EqualListsMatchAndAnyChangeTellsThemApart) {
  // Each call makes a new list, so equal signatures must come from equal content and not from
  // sharing one object.
  auto build = [](float x, const char* text, float opacity) {
    DrawList l;
    l.PushOpacity(opacity);
    l.FillCircle({x, 2}, 3, Color{1, 0, 0, 1});
    l.Text(text, {0, 0}, TextStyle{});
    l.PopOpacity();
    return l.Signature();
  };
  const uint64_t base = build(1, "Level 1", 1);
  EXPECT_EQ(build(1, "Level 1", 1), base);
  // The shift is far below a pixel, yet it counts as a change.
  EXPECT_NE(build(1.001f, "Level 1", 1), base);
  EXPECT_NE(build(1, "Level 2", 1), base);
  EXPECT_NE(build(1, "Level 1", 0.5f), base);
}

class FrameRedrawTest : public ::testing::Test {
 protected:
  // The interface layer has to be registered for the game's view to be part of the built frame.
  void SetUp() override {
    FrameBuilder::AddScreenLayer(&layer);
    game::test::OpenGameView(engine);
  }
  void TearDown() override {
    FrameBuilder::RemoveScreenLayer(&layer);
  }

  // Builds the frame; draws it when it changed. True when it was drawn.
  bool Frame() {
    if (!BuildFrame(kWidth, kHeight)) return false;
    // The last argument is the length of a row in bytes, at four bytes a pixel.
    RasterizeFrame(reinterpret_cast<uint8_t*>(pixels.data()), kWidth, kHeight, kWidth * 4);
    return true;
  }

  static constexpr int kWidth = 270, kHeight = 480;
  InterfaceLayer layer;
  testing::TempDataFolder data;
  testing::TraceRecorder trace;
  // Declared after the layer, the data folder and the trace, so it is destroyed before them.
  Engine engine;
  std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(kWidth) * kHeight);
};

TEST_F(FrameRedrawTest, AStillScreenIsDrawnOnceAndAChangeDrawsAgain) {
  engine.Run(3);  // the menu settles
  Frame();
  EXPECT_FALSE(Frame()) << "nothing moved, yet the frame was drawn again";
  EXPECT_FALSE(BuildFrame(kWidth, kHeight));
  // Only built, not drawn: the pixel buffer has no room for a wider frame.
  EXPECT_TRUE(BuildFrame(kWidth + 2, kHeight)) << "a new size is a new frame";
  // Going back to the usual size is a change too. This draws it, so that the label's text is the
  // one difference in the next frame.
  Frame();

  Text* label = game::UIManager::Instance()
                    ->mainMenu->gameObject()
                    ->FindDeep("LevelTxt")
                    ->GetComponentInChildren<Text>();
  ASSERT_NE(label, nullptr);
  label->text = "Level 9/9";
  EXPECT_TRUE(Frame()) << "a label's new text was not drawn";
  EXPECT_FALSE(Frame());

  game::UIManager::Instance()->ShowSettingMenu();
  // Gives the popup a moment to start showing before the frame is compared.
  engine.Run(0.1f);
  EXPECT_TRUE(Frame()) << "a popup opening was not drawn";
}

}  // namespace
}  // namespace hh
