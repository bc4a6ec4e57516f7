#include "game/gameplay/draw/arrival_effects.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data_asset.h"
#include "game/gameplay/draw/draw_order.h"
#include "game/shop/skin_changer.h"

namespace hh::game {
namespace {

void DressInWinRig(const std::string& path, const std::string& rig, game::eTypeCharacter type) {
  const Template* base = Resources::Load(path);
  if (!base || !SkeletonDataAsset::Get(rig)) return;
  Resources::Register(path, [build = base->build, rig, type] {
    std::unique_ptr<Object> root = build();
    // The effect is placed a unit under the goal's centre, where the goal stands on the floor.
    Object* body = root->CreateChild("Win");
    auto* anim = body->AddComponent<SkeletonAnimation>();
    anim->skeletonDataAsset = SkeletonDataAsset::Get(rig);
    anim->initialSkinName = "win0";
    anim->startingAnimation = "win";
    // Under the stars and hearts the effect sends up.
    anim->sortingOrder = DrawOrder::kEffects - 1;
    auto* skin = body->AddComponent<SkinChanger>();
    skin->eTypeCharacter = type;
    skin->skeletonAnimation.skeletonAnimation = anim;
    body->AddComponent<ToiletChanger>()->anim.skeletonAnimation = anim;
    return root;
  });
}

}  // namespace

void RegisterArrivalEffects() {
  DressInWinRig("VFX/VFX_Male_Win", "male_win", game::eTypeCharacter::Male);
  DressInWinRig("VFX/VFX_Female_Win", "female_win", game::eTypeCharacter::Female);
}

}  // namespace hh::game
