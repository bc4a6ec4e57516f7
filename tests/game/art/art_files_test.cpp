#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/render/cairo_rasterizer.h"
#include "engine/render/picture_manifest.h"
#include "engine/render/picture_registry.h"
#include "engine/render/svg_image.h"
#include "game/art/backdrop_art.h"
#include "game/art/rope_art.h"
#include "game/game_setup.h"

namespace hh::game::art {
namespace {

// The pictures the game builds in code, by the names the files are listed under.
std::shared_ptr<const Picture> Drawn(const std::string& name) {
  const auto made = [](Picture p) { return std::make_shared<const Picture>(std::move(p)); };
  for (int v = 0; v < kBathroomVariants; ++v) {
    if (name == "Backdrop/Bathroom" + std::to_string(v)) return made(BackdropPicture(BackdropTheme::Bathroom, v));
    if (name == "Backdrop/Bathroom" + std::to_string(v) + "Ornament")
      return made(BackdropOrnament(BackdropTheme::Bathroom, v));
  }
  if (name == "Backdrop/Party") return made(BackdropPicture(BackdropTheme::Party));
  if (name == "Backdrop/PartyOrnament") return made(BackdropOrnament(BackdropTheme::Party));
  if (name == "Backdrop/Garden") return made(BackdropPicture(BackdropTheme::Garden));
  if (name == "Backdrop/Rope") return made(RopeRoomPicture());
  return PictureRegistry::Find(name);
}

struct Difference {
  int pixels = 0;  // pixels where some channel is off by more than kEdge
  int inside = 0;  // of those, pixels away from any edge of the code's drawing
  int ink = 0;     // pixels either drawing covers
  int worst = 0;   // the largest channel difference, 0..255
  double mean = 0;  // mean channel difference over the ink
};

constexpr int kEdge = 32;

// Both at one scale, premultiplied channels compared.
Difference Compare(const Picture& code, const Picture& file, float scale, int w, int h, glm::vec2 origin) {
  auto draw = [&](const Picture& p) {
    DrawList list;
    list.PushTransform(Affine2{scale, 0, 0, -scale, origin.x, origin.y});
    list.DrawPicture(std::make_shared<const Picture>(p));
    list.PopTransform();
    CairoRasterizer r;
    r.SetQuality(CairoRasterizer::Quality::Best);
    return r.DrawToImage(list, w, h);
  };
  const auto a = draw(code), b = draw(file);
  auto channel = [](uint32_t p, int shift) { return int((p >> shift) & 0xff); };
  // An edge: some channel changes by more than kEdge within a pixel of here.
  auto edge = [&](int x, int y) {
    for (int shift : {0, 8, 16, 24}) {
      int lo = 255, hi = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int xx = std::clamp(x + dx, 0, w - 1), yy = std::clamp(y + dy, 0, h - 1);
          const int v = channel(a[size_t(yy) * size_t(w) + size_t(xx)], shift);
          lo = std::min(lo, v);
          hi = std::max(hi, v);
        }
      if (hi - lo > kEdge) return true;
    }
    return false;
  };
  Difference d;
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!a[i] && !b[i]) continue;
    ++d.ink;
    int most = 0;
    for (int shift : {0, 8, 16, 24}) {
      const int diff = std::abs(channel(a[i], shift) - channel(b[i], shift));
      most = std::max(most, diff);
      sum += diff;
    }
    d.worst = std::max(d.worst, most);
    if (most > kEdge) {
      ++d.pixels;
      if (!edge(int(i % size_t(w)), int(i / size_t(w)))) ++d.inside;
    }
  }
  d.mean = d.ink ? sum / (4.0 * d.ink) : 0;
  return d;
}

class ArtFilesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterGame(); }
};

// Every exported file, drawn by librsvg at a phone's scale, against the same picture drawn from
// code: a channel may be off by more than kEdge only next to an edge of the drawing (librsvg and
// our paths anti-alias a little differently), on at most 5% of the ink, and the mean difference
// over the ink stays under 6 of 255.
TEST_F(ArtFilesTest, EveryFileDrawsAsTheCodeDid) {
  const std::string folder = std::string(HH_ASSETS_DIR) + "/art";
  const auto manifest = PictureManifest::Read(folder + "/manifest.json");
  ASSERT_TRUE(manifest);
  std::ifstream in(folder + "/styles.json");
  const nlohmann::json styles = nlohmann::json::parse(in);
  int compared = 0, worstPixels = 0;
  double worstShare = 0;
  for (const auto& e : manifest->entries) {
    SCOPED_TRACE(e.name + " in " + e.file);
    const auto code = Drawn(e.name);
    ASSERT_TRUE(code) << "no picture of that name is built in code";
    const std::string css = e.style.empty() ? "" : styles.at(e.style).get<std::string>();
    const Picture file = Picture::FromSvg(e.name, std::make_shared<const SvgImage>(folder + "/" + e.file, e.file, e.id, css));
    ASSERT_EQ(file.svg()->error(), "");
    if (code->shapes().empty()) continue;
    EXPECT_NEAR(file.boundsMin().x, code->boundsMin().x, 1e-3f);
    EXPECT_NEAR(file.boundsMax().y, code->boundsMax().y, 1e-3f);
    // UI pictures are a hundred units across; world pictures are drawn at 60 pixels a unit.
    const glm::vec2 size = code->size();
    const float scale = std::min(60.0f, 480.0f / std::max(size.x, size.y));
    const float pad = 12;
    const int w = int(size.x * scale + 2 * pad), h = int(size.y * scale + 2 * pad);
    const glm::vec2 origin{pad - code->boundsMin().x * scale, pad + code->boundsMax().y * scale};
    const Difference d = Compare(*code, file, scale, w, h, origin);
    const double share = d.ink ? double(d.pixels) / d.ink : 0;
    EXPECT_EQ(d.inside, 0) << "pixels off by more than " << kEdge << " away from any edge";
    EXPECT_LE(share, 0.05) << d.pixels << " of " << d.ink << " pixels differ, worst by " << d.worst;
    EXPECT_LE(d.mean, 6.0) << "mean channel difference over the ink";
    worstShare = std::max(worstShare, share);
    worstPixels = std::max(worstPixels, d.pixels);
    ++compared;
  }
  EXPECT_GT(compared, 250);
  RecordProperty("compared", compared);
  std::printf("compared %d pictures; worst share of edge pixels that differ %.4f; most such pixels %d\n",
              compared, worstShare, worstPixels);
}

}  // namespace
}  // namespace hh::game::art
