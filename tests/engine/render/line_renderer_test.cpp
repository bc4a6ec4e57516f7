#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "engine/render/cairo_rasterizer.h"

namespace hh {
namespace {

TEST(LineRenderer, WidthRunsFromStartToEndTimesTheMultiplier) {
  struct Case {
    float start, end, multiplier, distance, length, width;
  };
  const Case cases[] = {
      {1, 1, 1, 0, 10, 1},           {0.2f, 0.6f, 1, 5, 10, 0.4f},
      {0.2f, 0.6f, 2, 10, 10, 1.2f}, {0.2f, 0.6f, 0.5f, 0, 10, 0.1f},
      {0.2f, 0.6f, 1, 20, 10, 0.6f},  // past the end: clamped
      {0.2f, 0.6f, 1, 3, 0, 0.2f},    // a line of no length
  };
  for (const Case& c : cases) {
    LineRenderer line;
    line.startWidth = c.start;
    line.endWidth = c.end;
    line.widthMultiplier = c.multiplier;
    EXPECT_NEAR(line.WidthAt(c.distance, c.length), c.width, 1e-5f) << c.start << " " << c.distance;
  }
}

TEST(LineRenderer, PositionsGrowShrinkAndIgnoreBadIndices) {
  LineRenderer line;
  line.SetPositionCount(1);
  line.SetPosition(0, {1, 2, 0});
  line.SetPositionCount(3);
  EXPECT_EQ(line.GetPosition(2), glm::vec3(1, 2, 0));  // new points copy the last one
  line.SetPosition(3, {9, 9, 9});
  line.SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line.positionCount(), 3);
  line.SetPositionCount(1);
  EXPECT_EQ(line.GetPositions(), std::vector<glm::vec3>{glm::vec3(1, 2, 0)});
  EXPECT_EQ(line.GetPosition(5), glm::vec3(0));
}

// The rope scrolls its texture by -length / tile; the band under the free end must not move.
TEST(LineRenderer, ATileSpansTheTexturesAspectAndTheOffsetSlidesTheBands) {
  auto texture = std::make_shared<Texture>();
  texture->width = 128;
  texture->height = 64;
  texture->bands = {{0.0f, 0.25f, Color::Black()}};
  LineRenderer line;
  line.widthMultiplier = 0.3f;
  line.material.mainTexture = texture;
  EXPECT_NEAR(line.TileLength(), 128 * 0.3f / 64, 1e-6f);

  auto bandPhaseAtEnd = [&](float length) {
    line.SetPositions({{0, 0, 0}, {length, 0, 0}});
    line.material.mainTextureOffset.x =
        -length / (1 / (float(texture->height) / texture->width / line.widthMultiplier));
    DrawList list;
    line.Draw(list, {});
    const StrokeStyle& band = list.strokes().back();
    EXPECT_EQ(band.dashes.size(), 2u);
    EXPECT_NEAR(band.dashes[0], 0.25f * line.TileLength(), 1e-5f);
    // Where in the dash pattern the end of the line falls.
    return std::fmod(length + band.dashOffset, line.TileLength());
  };
  float a = bandPhaseAtEnd(1.0f), b = bandPhaseAtEnd(2.37f), c = bandPhaseAtEnd(7.5f);
  EXPECT_NEAR(a, b, 1e-3f);
  EXPECT_NEAR(a, c, 1e-3f);
}

TEST(LineRenderer, DrawsNothingBelowTwoPoints) {
  LineRenderer line;
  DrawList list;
  line.Draw(list, {});
  line.SetPositions({{1, 1, 0}});
  line.Draw(list, {});
  EXPECT_TRUE(list.commands().empty());
  line.SetPositions({{1, 1, 0}, {2, 2, 0}});
  line.Draw(list, {});
  EXPECT_FALSE(list.commands().empty());
}

// A tapering line: thin at its start, thick at its end, drawn in pixels here.
TEST(LineRenderer, ATaperedLineIsDrawnAsWideAsItsWidthSays) {
  LineRenderer line;
  line.SetPositions({{10, 50, 0}, {50, 50, 0}, {90, 50, 0}});
  line.startWidth = 4;
  line.endWidth = 40;
  line.material.color = Color(0, 0, 0);
  DrawList list;
  list.FillRoundedRect({0, 0}, {100, 100}, 0, Color::White());
  line.Draw(list, {});
  CairoRasterizer r;
  const auto& image = r.DrawToImage(list, 100, 100);
  auto dark = [&](int x, int y) { return UnpackPixel(image[size_t(y * 100 + x)]).r < 0.5f; };
  EXPECT_TRUE(dark(12, 50));
  EXPECT_FALSE(dark(12, 56));  // 4 wide at the start
  EXPECT_TRUE(dark(50, 60));   // 22 wide in the middle
  EXPECT_FALSE(dark(50, 64));
  EXPECT_TRUE(dark(88, 68));  // nearly 40 wide at the end
  EXPECT_FALSE(dark(88, 74));
}

}  // namespace
}  // namespace hh
