/*
 * Dresses skeleton rigs in whatever skin or toilet the shop assets report as worn. SkeletonRef
 * reduces either kind of skeleton to one SkeletonPlayer, which WearSkin then changes. The
 * components dress their rig in Start and again on later enables, and event listeners cover
 * changes made in between.
 */
#include "game/shop/skin_changer.h"

#include "engine/events/event_bus.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "game/core/event_variables.h"
#include "game/core/game_manager.h"

namespace hh::game {

void WearSkin(SkeletonPlayer* player, const std::string& skin) {
  if (!player || skin.empty()) return;
  // Stored before the validity check, so the choice is kept even when there is no skeleton to
  // change yet.
  player->initialSkinName = skin;
  if (!player->valid()) return;
  player->skeleton().SetSkin(skin);
  player->skeleton().SetToSetupPose();
  // A zero step refreshes the rig at once without advancing its animation time.
  player->Update(0);
}

SkeletonPlayer* SkeletonRef::get() const {
  if (SkeletonAnimation* a = skeletonAnimation.get()) return a;
  if (SkeletonGraphic* g = skeletonGraphic.get()) return g;
  return nullptr;
}

void SkinChanger::Start() {
  started_ = true;
  Apply();
}

void SkinChanger::OnEnable() {
  // An enable that comes before Start is skipped, since Start does the first dressing itself.
  if (started_) Apply();
}

void SkinChanger::Apply() {
  const ShopSkinAsset* skins = GameManager::Instance()->shopSkinAsset;
  if (!skins) return;
  // Any type but Male reads the female table.
  const auto type = eTypeCharacter == game::eTypeCharacter::Male ? game::eTypeCharacter::Male
                                                                 : game::eTypeCharacter::Female;
  WearSkin(skeletonAnimation.get(), skins->WornSkin(type).idWin);
}

void ToiletChangeEvent::Start() {
  started_ = true;
  Apply();
  EventBus::AddListener(this, EventVariables::ChangeToilet, [this] { Apply(); });
}

void ToiletChangeEvent::OnEnable() {
  if (started_) Apply();
}

void ToiletChangeEvent::Apply() {
  if (const ShopToiletAsset* toilets = GameManager::Instance()->shopToiletAsset)
    WearSkin(skeletonAnimation.get(), toilets->WornToilet().id);
}

void ToiletChanger::Start() {
  EventBus::AddListener(this, EventVariables::ChangeSkin, [this] {
    const std::vector<int> data = EventBus::GetData(EventVariables::ChangeSkin);
    // Data {1, 4} resets the slots; {0, 4} or the too short {1} leaves them alone.
    if (data.size() < 2 || data[0] != 1) return;
    if (SkeletonPlayer* p = anim.get(); p && p->valid()) p->skeleton().SetSlotsToSetupPose();
  });
  if (SkeletonPlayer* p = anim.get(); p && p->valid()) p->skeleton().SetSlotsToSetupPose();
}

}  // namespace hh::game
