// Pictures are rasterised once at the scale they are shown at and composited after: a picture that
// only moves costs a copy, and the copy must look like the picture drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/cairo_rasterizer.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/svg_image.h"
#include "support/run_game.h"
#include "support/storage_fixture.h"

namespace hh {
namespace {

constexpr int kW = 160, kH = 160;

std::shared_ptr<const Picture> Figure() {
  Picture p("Test/Figure");
  p.FillAndStroke(Path().RoundedRect({-8, -10}, {16, 22}, 5), Color::Hex(0xe14f7d), {Color::Hex(0x2b2b3a), 1.5f});
  p.FillAndStroke(Path().Circle({0, 18}, 8), Color::Hex(0xf6d2b0), {Color::Hex(0x2b2b3a), 1.5f});
  return std::make_shared<const Picture>(p);
}

DrawList Frame(const std::shared_ptr<const Picture>& picture, const Affine2& place, Color tint = Color::White()) {
  DrawList l;
  l.FillRoundedRect({0, 0}, {kW, kH}, 0, Color::Hex(0xf3efe6));
  l.PushTransform(place);
  l.DrawPicture(picture, tint);
  l.PopTransform();
  return l;
}

// Mean and largest channel difference over the image.
struct Difference {
  double mean = 0;
  int largest = 0;
};
Difference Compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  Difference d;
  if (a.size() != b.size() || a.empty()) return {256, 256};
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8) {
      const int v = std::abs(int((a[i] >> shift) & 0xff) - int((b[i] >> shift) & 0xff));
      sum += v;
      d.largest = std::max(d.largest, v);
    }
  d.mean = sum / double(a.size() * 4);
  return d;
}

class SpritesTest : public ::testing::Test {
 protected:
  SpritesTest() {
    // Layers would hide how the picture itself is drawn.
    sprites.SetLayers(false);
    direct.SetLayers(false);
    direct.SetSprites(false);
  }
  CairoRasterizer sprites, direct;
};

TEST_F(SpritesTest, AMovingPictureIsRasterisedOnceAndLooksDrawn) {
  auto figure = Figure();
  for (int frame = 0; frame < 12; ++frame) {
    // Walking, turning, and the small squash of a step: all one sprite.
    const float squash = 1 + 0.02f * float(frame % 3);
    const Affine2 place = Affine2::TRS({40 + 7.3f * float(frame), 80}, 0.1f * float(frame), {2, -2 * squash});
    const DrawList list = Frame(figure, place);
    const Difference d = Compare(sprites.DrawToImage(list, kW, kH), direct.DrawToImage(list, kW, kH));
    EXPECT_LT(d.mean, 0.5) << "frame " << frame;
    EXPECT_LT(d.largest, 128) << "frame " << frame;
  }
  const SpriteCache::Stats s = sprites.spriteStats();
  EXPECT_EQ(s.misses, 1u);
  EXPECT_EQ(s.hits, 11u);
  EXPECT_EQ(s.sprites, 1u);
  EXPECT_GT(s.bytes, 0u);
  EXPECT_EQ(direct.spriteStats().misses + direct.spriteStats().hits, 0u);
}

TEST_F(SpritesTest, AnUprightPictureAtItsFirstPlaceOrWholePixelsAwayIsCopiedExactly) {
  auto figure = Figure();
  for (glm::vec2 at : {glm::vec2{40.25f, 60.5f}, glm::vec2{90.25f, 100.5f}, glm::vec2{41.25f, 61.5f}}) {
    const DrawList list = Frame(figure, Affine2::TRS(at, 0, {2, -2}));
    EXPECT_LE(Compare(sprites.DrawToImage(list, kW, kH), direct.DrawToImage(list, kW, kH)).largest, 2)
        << at.x << ", " << at.y;
  }
}

// A turned sprite is laid into the pixels by our own loop where the clip is a box of whole pixels;
// elsewhere Cairo composites it. Both must give the same pixels: a clip with fractional edges past
// the image forces Cairo's way.
struct TurnedCase {
  const char* name;
  Affine2 place;
  Color tint;
  float opacity;  // of a group round the picture, 1 for none
  bool clipped;   // inside a box of whole pixels
};
void PrintTo(const TurnedCase& c, std::ostream* os) {
  *os << c.name;
}
class TurnedSpritesTest : public SpritesTest, public ::testing::WithParamInterface<TurnedCase> {};

TEST_P(TurnedSpritesTest, LaidIntoThePixelsAsCairoWouldLayIt) {
  const TurnedCase& c = GetParam();
  auto list = [&](bool cairos) {
    DrawList l;
    l.FillRoundedRect({0, 0}, {kW, kH}, 0, Color::Hex(0xf3efe6));
    if (cairos) l.PushClipRect({-10.5f, -10.5f}, {kW + 21, kH + 21});
    if (c.clipped) l.PushClipRect({30, 40}, {70, 50});
    if (c.opacity < 1) l.PushOpacity(c.opacity);
    l.PushTransform(c.place);
    l.DrawPicture(Figure(), c.tint);
    l.PopTransform();
    if (c.opacity < 1) l.PopOpacity();
    if (c.clipped) l.PopClip();
    if (cairos) l.PopClip();
    return l;
  };
  CairoRasterizer cairo;
  cairo.SetLayers(false);
  const std::vector<uint32_t> ours = sprites.DrawToImage(list(false), kW, kH);
  const std::vector<uint32_t>& theirs = cairo.DrawToImage(list(true), kW, kH);
  const std::vector<uint32_t>& drawn = direct.DrawToImage(list(false), kW, kH);
  EXPECT_LE(Compare(ours, theirs).largest, 2);
  EXPECT_LT(Compare(ours, drawn).mean, 1) << "and both look like the picture drawn";
  EXPECT_EQ(sprites.spriteStats().misses, 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Places, TurnedSpritesTest,
    ::testing::Values(TurnedCase{"Turned", Affine2::TRS({80, 80}, 0.5f, {2, -2}), Color::White(), 1, false},
                      TurnedCase{"QuarterTurn", Affine2::TRS({70.3f, 90.6f}, 1.5707964f, {2, -2}), Color::White(),
                                 1, false},
                      TurnedCase{"TurnedMirrored", Affine2::TRS({80, 80}, -2.4f, {-2.5f, -2}), Color::White(), 1,
                                 false},
                      TurnedCase{"HalfTransparent", Affine2::TRS({80, 80}, 0.8f, {2, -2}), Color(1, 1, 1, 0.5f),
                                 1, false},
                      TurnedCase{"InAGroup", Affine2::TRS({60, 70}, 0.3f, {2, -2}), Color::White(), 0.6f, false},
                      TurnedCase{"PastTheEdge", Affine2::TRS({4, 150}, 2.2f, {2.2f, -2.2f}), Color::White(), 1,
                                 false},
                      TurnedCase{"ClippedToABox", Affine2::TRS({60, 65}, 0.4f, {2.5f, -2.5f}), Color::White(), 1,
                                 true}),
    [](const ::testing::TestParamInfo<TurnedCase>& info) { return std::string(info.param.name); });

TEST_F(SpritesTest, ANewScaleAStepAwayOrANewTintIsANewSprite) {
  auto figure = Figure();
  struct Case {
    const char* what;
    float scale;
    Color tint;
    bool drawnAgain;
  };
  const Case cases[] = {
      {"first sight", 2, Color::White(), true},
      {"a hair larger", 2.05f, Color::White(), false},
      {"half transparent", 2, Color(1, 1, 1, 0.5f), false},
      {"zoomed in", 2.5f, Color::White(), true},
      {"back to the first scale", 2, Color::White(), false},
      {"tinted red", 2, Color(1, 0.2f, 0.2f, 1), true},
  };
  uint64_t misses = 0;
  for (const Case& c : cases) {
    const DrawList list = Frame(figure, Affine2::TRS({80, 80}, 0.3f, {c.scale, c.scale}), c.tint);
    const Difference d = Compare(sprites.DrawToImage(list, kW, kH), direct.DrawToImage(list, kW, kH));
    // A tint's transparency applies to the sprite as a whole, where it used to apply to each shape:
    // a stroke no longer shows the fill under it.
    EXPECT_LT(d.mean, 1) << c.what;
    const uint64_t now = sprites.spriteStats().misses;
    EXPECT_EQ(now - misses, c.drawnAgain ? 1u : 0u) << c.what;
    misses = now;
  }
}

TEST_F(SpritesTest, PicturesTooBigOrWithTextAreDrawnDirectly) {
  Picture big("Test/Big");
  big.Fill(Path().RoundedRect({0, 0}, {100, 100}, 4), Color::Hex(0x3d8fd8));
  Picture labelled("Test/Labelled");
  labelled.Fill(Path().Circle({0, 0}, 10), Color::Hex(0x3d8fd8));
  labelled.Text("7", {0, 0}, TextStyle{12, Color::White(), TextAlign::Center, TextBaseline::Middle});
  sprites.SetSpriteMemory(64 << 10);  // a sprite may take an eighth: 8 KB, about 45 pixels square
  for (const Picture& p : {big, labelled}) {
    const DrawList list = Frame(std::make_shared<const Picture>(p), Affine2::TRS({20, 140}, 0, {1.5f, -1.5f}));
    EXPECT_EQ(Compare(sprites.DrawToImage(list, kW, kH), direct.DrawToImage(list, kW, kH)).largest, 0)
        << p.name();
  }
  EXPECT_EQ(sprites.spriteStats().misses, 0u);
}

// A picture from a file is a sprite like any other, and one per file, id and stylesheet: two
// pictures of the same element in the same skin share it.
TEST_F(SpritesTest, PicturesFromFilesAreSpritesKeyedByFileIdAndStylesheet) {
  test::TempDir dir;
  const std::string path = dir.path() + "/toilet.svg";
  testing::WriteAll(path,
                    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-10 -12 20 24'>"
                    "<g id='bowl'><ellipse class='shirt' cx='0' cy='4' rx='9' ry='6' fill='#ffffff' "
                    "stroke='#2b2b3a' stroke-width='1.5'/><rect x='-6' y='-11' width='12' height='10' "
                    "rx='3' fill='#8fc3e8'/></g></svg>");
  auto picture = [&](const char* css) {
    return std::make_shared<const Picture>(
        Picture::FromSvg("bowl", std::make_shared<const SvgImage>(path, "toilet.svg", "bowl", css)));
  };
  const auto plain = picture(""), again = picture(""), red = picture(".shirt { fill: #e14f7d }");
  int frame = 0;
  for (const auto& p : {plain, again, red, plain}) {
    const DrawList list = Frame(p, Affine2::TRS({50 + 9.5f * float(frame), 80}, 0.2f * float(frame), {3, -3}));
    const Difference d = Compare(sprites.DrawToImage(list, kW, kH), direct.DrawToImage(list, kW, kH));
    EXPECT_LT(d.mean, 0.5) << "frame " << frame;
    EXPECT_LT(d.largest, 128) << "frame " << frame;
    ++frame;
  }
  EXPECT_EQ(sprites.spriteStats().misses, 2u) << "the plain bowl and the red one";
  EXPECT_EQ(sprites.spriteStats().hits, 2u);
  SvgImage::ForgetUnused();
}

TEST(SpriteCache, TheLeastRecentlyUsedGoFirstAndTheDeadAreLetGo) {
  SpriteCache cache(8 * 1000);  // room for eight of a thousand bytes
  auto sprite = [](float scale) {
    SpriteCache::Sprite s;
    s.scale = glm::vec2(scale);
    s.bytes = 1000;
    return s;
  };
  std::vector<std::shared_ptr<int>> owners;
  for (uint64_t id = 1; id <= 9; ++id) {
    owners.push_back(std::make_shared<int>(0));
    EXPECT_TRUE(cache.Find({1, 0, 0}, glm::vec2(1)) || id == 1);  // the first stays the most recently used
    cache.Insert({id + 1, 0, 0}, sprite(1), owners.back());
    if (id == 1) cache.Insert({1, 0, 0}, sprite(1));
  }
  SpriteCache::Stats s = cache.stats();
  EXPECT_EQ(s.sprites, 8u);
  EXPECT_EQ(s.bytes, 8000u);
  EXPECT_EQ(s.evicted, 2u);
  EXPECT_TRUE(cache.Find({1, 0, 0}, glm::vec2(1))) << "the one in use stayed";
  EXPECT_FALSE(cache.Find({2, 0, 0}, glm::vec2(1))) << "the oldest went";
  EXPECT_TRUE(cache.Find({4, 0, 0}, glm::vec2(1)));

  // Scales a step apart, or mirrored, are sprites of their own.
  cache.Insert({20, 0, 0}, sprite(2));
  EXPECT_TRUE(cache.Find({20, 0, 0}, glm::vec2(2.1f)));
  EXPECT_FALSE(cache.Find({20, 0, 0}, glm::vec2(2.2f)));
  EXPECT_FALSE(cache.Find({20, 0, 0}, glm::vec2(2, -2)));

  owners.clear();
  cache.DropOrphans();
  EXPECT_EQ(cache.stats().sprites, 2u) << "only the two nothing owns";
  EXPECT_FALSE(cache.Fits(1001)) << "one sprite may take an eighth";
}

}  // namespace
}  // namespace hh
