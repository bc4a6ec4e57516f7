#include "game/art/app_icon.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/render/cairo_rasterizer.h"
#include "game/art/art_setup.h"

namespace hh::game::art {
namespace {

// How many colours the inside of the icon uses: a small icon drawn for its size is a few flat
// colours; one scaled down from the big art is a smear of blends.
size_t Colours(int size) {
  RegisterArt();
  CairoRasterizer r;
  const std::vector<uint32_t>& pixels = r.DrawToImage(AppIcon(size), size, size);
  std::set<uint32_t> colours;
  for (int y = 2; y < size - 2; ++y)
    for (int x = 2; x < size - 2; ++x) colours.insert(pixels[size_t(y * size + x)]);
  return colours.size();
}

TEST(AppIconTest, TheSixteenPixelIconIsDrawnCellByCell) {
  EXPECT_LE(Colours(16), 12u);
  // The big one is the rigs' art, with every shade it has.
  EXPECT_GT(Colours(64), 40u);
}

}  // namespace
}  // namespace hh::game::art
