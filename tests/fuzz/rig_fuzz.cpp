#include <string>

#include "engine/render/draw_list.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "engine/skeleton/skeleton_json.h"
#include "engine/skeleton/skeleton_player.h"
#include "fuzz/fuzz_targets.h"

namespace hh::fuzz {

// A rig file; one the reader accepts is worn in every skin, each animation played a while, and
// drawn, as the characters and menu previews do.
int Rig(const std::uint8_t* data, std::size_t size) {
  SetUp();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto rig = SkeletonJson::Read(text, "fuzz", "fuzz.json", &error);
  if (!rig) {
    CheckOneLine(error);
    return 0;
  }
  SkeletonDataAsset* asset = SkeletonDataAsset::Add(rig);
  std::vector<std::string> skins = {""};
  for (const auto& skin : rig->skins) skins.push_back(skin.name());
  for (const std::string& skin : skins) {
    SkeletonPlayer player;
    player.skeletonDataAsset = asset;
    player.initialSkinName = skin;
    player.Initialize(true);
    for (const auto& animation : rig->animations) {
      player.AnimationState().SetAnimation(0, animation.name, true);
      for (int frame = 0; frame < 4; ++frame) {
        player.Update(0.25f);
        DrawList list;
        player.DrawSkeleton(list, Affine2{});
      }
    }
    DrawList list;
    player.Update(0);
    player.DrawSkeleton(list, Affine2{});
  }
  return 0;
}

}  // namespace hh::fuzz
