/*
 * Previews the reward skin held in UserConfig on a male or female rig and settles the offer.
 * Accepting goes through a rewarded advert, whose callback unlocks the skin, announces it and puts
 * it on; refusing skips all that. Both answers then run EndRewardCycle, which may clear the stored
 * reward, and hide the menu.
 */
#include "game/ui/try_skin_menu.h"

#include "engine/events/event_bus.h"
#include "engine/scene/object.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/event_variables.h"
#include "game/core/game_manager.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "game/shop/skin_changer.h"
#include "game/ui/animated_button.h"

namespace hh::game {

void TrySkinMenu::OnShow() {
  if (Image* b = bg.get()) {
    // A fade left over from an earlier showing would otherwise go on writing the alpha that is
    // reset here.
    DOTween::Kill(b->gameObject(), false);
    b->color = {1, 1, 1, 0};
    DOFade(b, 0.9f, 0.25f).SetEase(Ease::Linear);
  }
  // The way out is there from the first frame: one tap, never a wait for it.
  if (AnimatedButton* skip = btnSkip.get()) {
    DOTween::Kill(skip->gameObject(), false);
    skip->gameObject()->SetLocalScale(glm::vec3(1));
    skip->interactable = true;
  }
  const bool male = UserConfig::Instance().TypeSkinReward() == 0;
  if (SkeletonGraphic* m = maleAnim.get()) m->gameObject()->SetActive(male);
  if (SkeletonGraphic* f = femaleAnim.get()) f->gameObject()->SetActive(!male);
  SkeletonGraphic* shown = male ? maleAnim.get() : femaleAnim.get();
  if (!shown || !shown->valid()) return;
  // Without a skin catalogue the preview keeps the rig's own skin.
  const ShopSkinAsset* skins = GameManager::Instance()->shopSkinAsset;
  // A negative id means no skin is waiting, the state EndRewardCycle leaves behind with -1; the
  // preview then falls back to the setup pose.
  const int id = UserConfig::Instance().IdSkinReward();
  if (skins && id >= 0) {
    WearSkin(shown, skins->Skin(male ? eTypeCharacter::Male : eTypeCharacter::Female, id).id);
  } else {
    shown->skeleton().SetToSetupPose();
    shown->Update(0);
  }
}

void TrySkinMenu::EndRewardCycle() {
  UserConfig& config = UserConfig::Instance();
  // Resets at a count of exactly 5. At 3, for example, both the count and the waiting skin id stay
  // as they are.
  if (config.AmountPlay() == 5) {
    config.SetAmountPlay(0);
    config.SetIdSkinReward(-1);
  }
}

void TrySkinMenu::PressedTrySkin() {
  Handle<TrySkinMenu> self(this);
  ZorvBridge::ShowRewarded("TrySkin", [self] {
    if (!self) return;  // the offer went away before the reward came
    UserConfig& config = UserConfig::Instance();
    // Type and id are copied before EndRewardCycle, which can set the stored id to -1.
    const int type = config.TypeSkinReward();
    const int id = config.IdSkinReward();
    config.UnLockSkin(type == 1 ? eTypeCharacter::Female : eTypeCharacter::Male, {id});
    EventBus::Emit(EventVariables::ChangeSkin, std::vector<int>{type, id});
    if (type == 1)
      config.SetSkinFemaleUsing(id);
    else
      config.SetSkinMaleUsing(id);
    EndRewardCycle();
    if (TrySkinMenu* menu = self.get()) menu->Hide();
  });
}

void TrySkinMenu::PressedLoseIt() {
  EndRewardCycle();
  Hide();
}

}  // namespace hh::game
