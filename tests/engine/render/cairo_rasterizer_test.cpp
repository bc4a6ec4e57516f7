/*
 * Draws small DrawLists through CairoRasterizer and compares single pixels with the expected
 * colours. A typical test paints the whole image with WithBackground, adds shapes, calls
 * DrawToImage and reads points back with At and Near. Points inside and outside a shape are
 * probed, so a wrong position or scale shows up as a wrong colour. The last tests also look at the
 * picture cache, text and the messages from DrawToPng.
 */
#include "engine/render/cairo_rasterizer.h"

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/picture.h"
#include "engine/render/picture_registry.h"

namespace hh {
namespace {

constexpr int kW = 90, kH = 160;
const Color kBackground = Color::Hex(0x3050a0);
const Color kRed = Color::Hex(0xff0000);

// Uses kW as the row length, so it fits only images drawn kW wide; x and y must lie inside the
// image.
Color At(const std::vector<uint32_t>& image, int x, int y) {
  return UnpackPixel(image[size_t(y * kW + x)]);
}

// All four channels must agree; 0.04 allows about 10 steps of 255.
bool Near(Color a, Color b, float tolerance = 0.04f) {
  return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
         std::abs(a.b - b.b) < tolerance && std::abs(a.a - b.a) < tolerance;
}

DrawList WithBackground() {
  DrawList list;
  list.FillRoundedRect({0, 0}, {kW, kH}, 0, kBackground);
  return list;
}

TEST(CairoRasterizer, CircleLandsWhereItWasDrawnAndNowhereElse) {
  CairoRasterizer r;
  DrawList list = WithBackground();
  list.FillCircle({kW / 2, kH / 2}, 20, kRed);
  const auto& image = r.DrawToImage(list, kW, kH);
  EXPECT_TRUE(Near(At(image, kW / 2, kH / 2), kRed));
  EXPECT_TRUE(Near(At(image, kW / 2 + 15, kH / 2), kRed));
  for (auto [x, y] : {std::pair{0, 0}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}, {kW / 2 + 25, kH / 2}})
    EXPECT_TRUE(Near(At(image, x, y), kBackground)) << x << "," << y;
}

TEST(CairoRasterizer, TransformsNestAndOpacityBlends) {
  CairoRasterizer r;
  DrawList list = WithBackground();
  // The transform pushed last applies first: the corner at 5 is scaled to 10, then moved to (70,
  // 130). The other order would put the centre at (120, 240), outside the image.
  list.PushTransform(Affine2::Translate({60, 120}));
  list.PushTransform(Affine2::Scale({2, 2}));
  list.FillRoundedRect({-5, -5}, {10, 10}, 0, kRed);  // 20 px square centred on (60, 120)
  list.PopTransform();
  list.PopTransform();
  list.PushOpacity(0.5f);
  list.FillRoundedRect({0, 0}, {20, 20}, 0, Color::White());
  list.PopOpacity();
  const auto& image = r.DrawToImage(list, kW, kH);
  EXPECT_TRUE(Near(At(image, 60, 120), kRed));
  EXPECT_TRUE(Near(At(image, 69, 129), kRed));
  EXPECT_TRUE(Near(At(image, 72, 132), kBackground));
  EXPECT_TRUE(Near(At(image, 5, 5),
                   Color(0.5f + kBackground.r / 2, 0.5f + kBackground.g / 2, 0.5f + kBackground.b / 2)));
}

TEST(CairoRasterizer, BadInputDrawsNothingButDoesNotSpoilTheRest) {
  CairoRasterizer r;
  DrawList list = WithBackground();
  // Cairo puts a context into a lasting error state when it is given a matrix with no inverse, and
  // later calls then draw nothing. The red circle further down shows that the rest of the list
  // still draws.
  list.PushTransform(Affine2::Scale({0, 0}));  // singular: a sprite scaled to nothing
  list.FillCircle({10, 10}, 5, kRed);
  list.PopTransform();
  Path nan;
  nan.MoveTo({0, 0}).LineTo({std::nanf(""), 5}).LineTo({5, 5}).Close();
  list.FillPath(nan, kRed);
  list.PushTransform(Affine2::Translate({1, 1}));  // never popped
  list.FillCircle({kW / 2, kH / 2}, 10, kRed);
  const auto& image = r.DrawToImage(list, kW, kH);
  // The open translation still applies, so the centre moves from (45, 80) to (46, 81).
  EXPECT_TRUE(Near(At(image, kW / 2 + 1, kH / 2 + 1), kRed));
  EXPECT_TRUE(Near(At(image, 2, 2), kBackground));
  // The next frame starts from a clean state.
  DrawList next = WithBackground();
  next.FillCircle({10, 10}, 5, kRed);
  EXPECT_TRUE(Near(At(r.DrawToImage(next, kW, kH), 10, 10), kRed));
}

TEST(CairoRasterizer, PicturesAreTintedAndTheirPathsKeptOnlyWhileTheyLive) {
  CairoRasterizer r;
  auto picture = std::make_shared<Picture>("Test/Dot");
  picture->Fill(Path().Circle({0, 0}, 10), Color::White());
  {
    DrawList list = WithBackground();
    list.PushTransform(Affine2::Translate({30, 30}));
    list.DrawPicture(picture, kRed);
    list.PopTransform();
    EXPECT_TRUE(Near(At(r.DrawToImage(list, kW, kH), 30, 30), kRed));
  }
  EXPECT_EQ(r.cachedPictureCount(), 1u);
  // The list has gone out of scope by now, so it cannot keep the picture alive once this reference
  // is dropped.
  picture.reset();
  DrawList empty;
  for (int i = 0; i < 60; ++i) r.DrawToImage(empty, 4, 4);
  EXPECT_EQ(r.cachedPictureCount(), 0u);
}

TEST(CairoRasterizer, TextShowsUprightInYUpUnits) {
  CairoRasterizer r;
  DrawList list = WithBackground();
  // y-up units, as the world and screen layers draw in.
  list.PushTransform({1, 0, 0, -1, 0, float(kH)});
  TextStyle style;
  style.size = 40;
  style.color = Color::White();
  style.align = TextAlign::Center;
  style.baseline = TextBaseline::Middle;
  style.bold = true;
  // y = 130 in these units is 160 - 130 = row 30 of the image, the row the checks below count
  // from.
  list.Text("T", {kW / 2, kH - 30}, style);  // near the top of the image
  list.PopTransform();
  const auto& image = r.DrawToImage(list, kW, kH);
  // A 'T' has its bar at the top: white above the middle, background beside the stem below it.
  int white = 0;
  // Searches rows 16 to 21, since the exact place of the bar depends on the font; column 37 is
  // left of the stem.
  for (int y = 30 - 14; y < 30 - 8; ++y) white += Near(At(image, kW / 2 - 8, y), Color::White(), 0.3f);
  EXPECT_GT(white, 0);
  EXPECT_TRUE(Near(At(image, kW / 2 - 8, 30 + 10), kBackground, 0.1f));
  EXPECT_TRUE(Near(At(image, kW / 2, kH - 10), kBackground));
}

TEST(CairoRasterizer, WritesAPng) {
  CairoRasterizer r;
  auto path = std::filesystem::temp_directory_path() / "hh_rasterizer_test.png";
  // An empty string means success. A folder that does not exist and a width of zero must both give
  // a message instead.
  EXPECT_EQ(r.DrawToPng(WithBackground(), 32, 48, path.string()), "");
  EXPECT_GT(std::filesystem::file_size(path), 50u);
  std::filesystem::remove(path);
  EXPECT_NE(r.DrawToPng(WithBackground(), 32, 48, "/nonexistent-dir/x.png"), "");
  EXPECT_NE(r.DrawToPng(WithBackground(), 0, 48, path.string()), "");
}

}  // namespace
}  // namespace hh
