#include "game/art/app_icon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/picture_registry.h"
#include "engine/skeleton/skeleton_player.h"

namespace hh::game::art {
namespace {

constexpr Color kSky = Color::Hex(0x8fd3ff), kGrass = Color::Hex(0x9fdc7c), kOutline = Color::Hex(0x3a2b45);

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

DrawList Drawn(int size) {
  const float s = float(size);
  DrawList list;
  // A rounded tile, as launchers crop; sky above a strip of grass.
  const float margin = s * 0.04f, radius = s * 0.2f;
  list.FillRoundedRect({margin, margin}, {s - 2 * margin, s - 2 * margin}, radius, kSky);
  // The grass is the tile's own shape cut at the horizon, so its corners follow the tile's.
  list.PushClipRect({0, s * 0.72f}, {s, s * 0.28f});
  list.FillRoundedRect({margin, margin}, {s - 2 * margin, s - 2 * margin}, radius, kGrass);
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
  return list;
}

// The scene cell by cell on a 16 by 16 grid: the door, the two of them and the grass, each a
// flat colour with a dark edge where it meets the sky, as a 16-pixel icon needs.
DrawList Pixels(int size) {
  const float u = float(size) / 16;
  DrawList list;
  auto cells = [&](int x, int y, int w, int h, Color c) {
    list.FillRoundedRect({x * u, y * u}, {w * u, h * u}, 0, c);
  };
  list.FillRoundedRect({0.5f * u, 0.5f * u}, {15 * u, 15 * u}, 3 * u, kSky);
  list.PushClipRect({0, 11 * u}, {16 * u, 5 * u});
  list.FillRoundedRect({0.5f * u, 0.5f * u}, {15 * u, 15 * u}, 3 * u, kGrass);
  list.PopClip();
  // The door: a dark frame, the wood, a brass knob.
  cells(9, 3, 6, 10, Color::Hex(0x5b3318));
  cells(10, 4, 4, 9, Color::Hex(0xc27c3e));
  cells(10, 8, 1, 1, Color::Hex(0xffd54a));
  // The boy: brown hair, a face, a blue shirt, dark trousers mid-stride.
  cells(2, 4, 3, 1, Color::Hex(0x4a2c17));
  cells(2, 5, 3, 2, Color::Hex(0xf6c8a0));
  cells(2, 5, 1, 1, Color::Hex(0x4a2c17));
  cells(2, 7, 3, 3, Color::Hex(0x2f5fcf));
  cells(2, 10, 1, 3, Color::Hex(0x1f2a44));
  cells(4, 10, 1, 2, Color::Hex(0x1f2a44));
  // The girl: a pink bow, long hair, a pink dress.
  cells(8, 4, 1, 1, Color::Hex(0xff4f9a));
  cells(6, 5, 3, 1, Color::Hex(0x6b3a1c));
  cells(6, 6, 3, 2, Color::Hex(0xf6c8a0));
  cells(8, 6, 1, 3, Color::Hex(0x6b3a1c));
  cells(5, 8, 4, 3, Color::Hex(0xf2559c));
  cells(6, 11, 1, 2, Color::Hex(0xf6c8a0));
  cells(8, 11, 1, 1, Color::Hex(0xf6c8a0));
  list.StrokeRoundedRect({0.5f * u, 0.5f * u}, {15 * u, 15 * u}, 3 * u, StrokeStyle{Paint(kOutline), u});
  return list;
}

}  // namespace

DrawList AppIcon(int size) {
  return size < 32 ? Pixels(size) : Drawn(size);
}

}  // namespace hh::game::art
