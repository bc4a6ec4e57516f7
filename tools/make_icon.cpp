// Draws the game's icon from its own art: a boy and a girl running for a door, on a sky tile.
//
//   make_icon OUT_DIR SIZE...     writes OUT_DIR/SIZE.png for each size

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/render/cairo_rasterizer.h"
#include "engine/render/picture_registry.h"
#include "engine/skeleton/skeleton_player.h"
#include "game/art/art_setup.h"

namespace {

using namespace hh;

void Rig(DrawList& list, const std::string& rig, const std::string& skin, const std::string& animation,
         glm::vec2 at, float scale, float time) {
  SkeletonPlayer p;
  p.skeletonDataAsset = SkeletonDataAsset::Get(rig);
  p.initialSkinName = skin;
  p.Initialize(true);
  if (!animation.empty()) {
    p.AnimationState().SetAnimation(0, animation, true);
    p.Update(time);
  }
  p.DrawSkeleton(list, Affine2::TRS(at, 0, {scale, std::abs(scale)}));
}

std::string Icon(const std::string& path, int size) {
  const float s = float(size);
  DrawList list;
  // A rounded tile, as launchers crop; sky above a strip of grass.
  const float margin = s * 0.04f, radius = s * 0.2f;
  list.FillRoundedRect({margin, margin}, {s - 2 * margin, s - 2 * margin}, radius, Color::Hex(0x8fd3ff));
  // The grass is the tile's own shape cut at the horizon, so its corners follow the tile's.
  list.PushClipRect({0, s * 0.72f}, {s, s * 0.28f});
  list.FillRoundedRect({margin, margin}, {s - 2 * margin, s - 2 * margin}, radius, Color::Hex(0x9fdc7c));
  list.PopClip();
  // The scene in world units: y up, the tile about three units wide.
  const float ppu = s / 3.1f;
  list.PushTransform(Affine2{ppu, 0, 0, -ppu, s * 0.5f, s * 0.8f});
  list.PushTransform(Affine2::TRS({0.78f, 1.0f}, 0, {0.8f, 0.8f}));
  list.DrawPicture(PictureRegistry::Find("Goal/Door"));
  list.PopTransform();
  Rig(list, "male", "skin0", "run", {-0.85f, -0.1f}, 0.95f, 0.1f);
  Rig(list, "female", "skin0", "run", {0.05f, -0.25f}, 0.95f, 0.25f);
  list.PopTransform();
  list.StrokeRoundedRect({margin, margin}, {s - 2 * margin, s - 2 * margin}, radius,
                         StrokeStyle{Paint(Color::Hex(0x3a2b45)), std::max(1.0f, s * 0.02f)});
  CairoRasterizer r;
  r.SetQuality(CairoRasterizer::Quality::Best);
  return r.DrawToPng(list, size, size, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icon OUT_DIR SIZE...\n");
    return 2;
  }
  hh::game::art::RegisterArt();
  int failures = 0;
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "make_icon: size %s is not between 16 and 1024\n", argv[i]);
      ++failures;
      continue;
    }
    if (std::string err = Icon(std::string(argv[1]) + "/" + argv[i] + ".png", size); !err.empty()) {
      std::fprintf(stderr, "make_icon: %s\n", err.c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
