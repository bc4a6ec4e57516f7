// A shipped level's walk as the window shows it: kept layers, painted only where the walkers
// were and are, into a surface that keeps its frame. It must look like the walk drawn whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/screen.h"
#include "engine/render/cairo_rasterizer.h"
#include "engine/render/frame_builder.h"
#include "engine/scene/resources.h"
#include "game/art/art_setup.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/draw/level_controller.h"
#include "game/gameplay/draw/level_loader.h"
#include "support/level_fixture.h"

namespace hh::game {
namespace {

class WalkingFramesTest : public test::LevelFixture {
 protected:
  static void SetUpTestSuite() { art::RegisterArt(); }
  void SetUp() override {
    ASSERT_TRUE(LevelLoader::RegisterLevelFile(
        std::string(HH_TESTS_DIR) + "/../assets/levels/Level/Level18.json", kLevel));
  }
  static constexpr const char* kLevel = "Level/Level918";  // the shipped level 18: two walkers, a door
};

// Compares the four 8-bit channels of each pixel pair and returns the widest gap, 0 to 255; 0x10
// against 0x13 gives 3. Pixels beyond the shorter image are ignored, so callers must pass equal
// sizes.
int LargestDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int worst = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      worst = std::max(worst, std::abs(int((a[i] >> shift) & 0xff) - int((b[i] >> shift) & 0xff)));
  return worst;
}

TEST_F(WalkingFramesTest, AWalkDrawnFromKeptLayersLooksLikeItDrawnWhole) {
  Play(kLevel);
  auto solution = LevelCheck::CurrentLevelSolution();
  ASSERT_TRUE(solution);
  for (const auto& line : *solution) LevelCheck::Drag(*engine, line);

  CairoRasterizer kept, whole;
  whole.SetLayers(false);
  glm::ivec2 size{180, 320};
  // Lives outside the loop because the kept rasterizer repaints just the changed part and relies
  // on the previous frame's pixels being there.
  std::vector<uint32_t> screen;
  int painted = 0, partly = 0;
  for (int frame = 0; frame < 90; ++frame) {
    engine->Step(1.0f / 60);
    // From here the buffer grows from 57600 to 96000 pixels and its rows get longer, so the old
    // contents no longer line up and the picture must still come out right.
    if (frame == 45) size = {240, 400};  // the window is resized mid-walk
    screen.resize(size_t(size.x) * size_t(size.y));
    DrawList list;
    FrameBuilder::BuildMain(engine->world(), size.x, size.y, list);
    kept.Draw(list, reinterpret_cast<uint8_t*>(screen.data()), size.x, size.y, size.x * 4, true);
    ASSERT_LE(LargestDifference(screen, whole.DrawToImage(list, size.x, size.y)), 2) << "frame " << frame;
    // Describes the latest Draw, so it is read before the next one. A box smaller than the surface
    // counts as a partial repaint, and more than 45 of the 90 frames must be such.
    const PixelBox changed = kept.lastFrameWork().changed;
    ++painted;
    if (changed.width() * changed.height() < size.x * size.y) ++partly;
  }
  auto level = GameManager::Instance()->currentLevel;
  // Without this a level standing still would pass the picture comparison without testing a walk.
  ASSERT_TRUE(level && (level->walking() || level->endGame)) << "the walk never started";
  EXPECT_GT(partly, painted / 2) << "most walking frames should paint only round the walkers";
}

// The walk through sprites composited under their transforms, against every picture drawn: the
// same at a phone's size and at twice it.
class SpriteFramesTest : public WalkingFramesTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(SpriteFramesTest, AWalkThroughSpritesLooksLikeItDrawn) {
  const glm::ivec2 size = GetParam();
  Play(kLevel);
  auto solution = LevelCheck::CurrentLevelSolution();
  ASSERT_TRUE(solution);
  for (const auto& line : *solution) LevelCheck::Drag(*engine, line);

  CairoRasterizer sprites, direct;
  direct.SetSprites(false);
  const size_t pixels = size_t(size.x) * size_t(size.y);
  for (int frame = 0; frame < 30; ++frame) {
    engine->Step(1.0f / 60);
    if (frame % 10 != 9) continue;
    DrawList list;
    FrameBuilder::BuildMain(engine->world(), size.x, size.y, list);
    const std::vector<uint32_t> a = sprites.DrawToImage(list, size.x, size.y);
    const std::vector<uint32_t>& b = direct.DrawToImage(list, size.x, size.y);
    ASSERT_EQ(a.size(), b.size());
    // Resampling softens edges by a fraction of a pixel; nothing may be missing or misplaced.
    double sum = 0;
    size_t far = 0;
    for (size_t i = 0; i < pixels; ++i) {
      int worst = 0;
      for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(int((a[i] >> shift) & 0xff) - int((b[i] >> shift) & 0xff)));
      sum += worst;
      if (worst > 64) ++far;
    }
    EXPECT_LT(sum / double(pixels), 0.6) << "frame " << frame;
    EXPECT_LT(double(far) / double(pixels), 0.002) << "frame " << frame;
  }
  EXPECT_GT(sprites.spriteStats().hits, 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SpriteFramesTest, ::testing::Values(glm::ivec2{540, 960}, glm::ivec2{1080, 1920}),
                         [](const ::testing::TestParamInfo<glm::ivec2>& info) {
                           return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace hh::game
