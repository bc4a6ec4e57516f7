/*
 * Offers two toilets picked at random from those the player lacks, and hands over the chosen one
 * when the rewarded advert calls back. OnShow starts the opening tweens and stores the picks in
 * id1 and id2. The advert callback reads those fields to unlock and equip the toilet, then
 * announces the change and hides the menu.
 */
#include "game/shop/choose_toilet_menu.h"

#include <utility>
#include <vector>

#include "engine/base/random.h"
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

namespace hh::game {

void ChooseToiletMenu::OnShow() {
  if (Image* b = bg.get()) {
    DOTween::Kill(b->gameObject(), false);
    b->color = {1, 1, 1, 0};
    DOFade(b, 0.9f, 0.25f).SetEase(Ease::Linear);
  }
  if (Object* p = popup.get()) {
    DOTween::Kill(p, false);
    p->SetLocalScale(glm::vec3(0));
    DOScale(p, 1.0f, 0.5f).SetEase(Ease::OutBack);
  }

  const ShopToiletAsset* toilets = GameManager::Instance()->shopToiletAsset;
  if (!toilets) return;
  UserConfig& config = UserConfig::Instance();
  std::vector<int> list;
  for (int i = 0; i < toilets->Count(); ++i)
    if (!config.HasToilet(i)) list.push_back(i);
  // A shuffle: each position swaps with one drawn from itself up to the last index, so the first
  // two entries are a random pair with no repeat.
  for (int i = 0; i + 1 < int(list.size()); ++i)
    std::swap(list[size_t(i)], list[size_t(Random::Range(i, int(list.size()) - 1))]);
  // The offer needs two unowned toilets; the game asks only then, but a stale profile may not.
  id1 = list.empty() ? 0 : list[0];
  // With one unowned toilet both stands show it; with none both show toilet 0.
  id2 = list.size() < 2 ? id1 : list[1];
  WearSkin(toilet1.get(), toilets->Toilet(id1).id);
  WearSkin(toilet2.get(), toilets->Toilet(id2).id);
}

void ChooseToiletMenu::OnHide() {
  gameObject()->SetActive(false);
}

void ChooseToiletMenu::PressedChooseToilet(int id) {
  // The advert can end after the menu is gone, so the callback holds a handle and checks it.
  Handle<ChooseToiletMenu> self(this);
  ZorvBridge::ShowRewarded("ChooseToilet", [self, id] {
    ChooseToiletMenu* menu = self.get();
    if (!menu) return;
    const int chosen = id != 0 ? menu->id2 : menu->id1;
    UserConfig& config = UserConfig::Instance();
    config.UnLockToilet(chosen);
    config.SetToiletUsing(chosen);
    EventBus::Emit(EventVariables::ChangeToilet);
    menu->Hide();
  });
}

}  // namespace hh::game
