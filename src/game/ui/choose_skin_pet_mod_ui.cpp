/*
 * Counts pet level loads and, when an offer is due, fills the buttons with skin sets other than
 * the current one and shows the panel. A click asks for a rewarded advert, and only its reward
 * callback stores the skin, replays the pet level and closes the panel.
 */
#include "game/ui/choose_skin_pet_mod_ui.h"

#include "engine/base/random.h"
#include "engine/scene/object.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "engine/trace/trace.h"
#include "game/core/game_manager.h"
#include "game/services/zorv_bridge.h"

namespace hh::game {

bool ChooseSkinPetModUI::Check() {
  checkCount += 1;
  // With five loads per offer, calls one to four stop here and the fifth goes on. The count
  // restarts even if too few candidates then prevent the offer.
  if (checkCount < kLoadsPerOffer) return false;
  checkCount = 0;
  const int current = GameManager::Instance()->petModData.currentSkinId;
  for (int id : allOfferSkinSetIds)
    if (id != current) selections.push_back(id);
  if (selections.size() < offerBtns.size()) return false;
  // Random candidates are dropped until there is one per button: five candidates for three buttons
  // lose two. The loop below relies on this to index both lists alike.
  while (selections.size() > offerBtns.size())
    selections.erase(selections.begin() + Random::Range(0, int(selections.size()) - 1));
  GameManager* gm = GameManager::Instance();
  for (size_t i = 0; i < offerBtns.size(); ++i)
    if (SkinPetModBtn* button = offerBtns[i].get())
      button->SetData(this, gm->GetPetSkinData(selections[i]), selections[i]);
  gameObject()->SetActive(true);
  return true;
}

void ChooseSkinPetModUI::_close() {
  gameObject()->SetActive(false);
}

void ChooseSkinPetModUI::OnEnable() {
  if (trace::Enabled()) trace::Emit({{"type", "menu"}, {"name", "ChooseSkinPetModUI"}, {"op", "show"}});
}

void ChooseSkinPetModUI::OnDisable() {
  if (trace::Enabled()) trace::Emit({{"type", "menu"}, {"name", "ChooseSkinPetModUI"}, {"op", "hide"}});
}

void SkinPetModBtn::SetData(ChooseSkinPetModUI* chooseSkin, const PetSkinData& data, int skinPetId) {
  chooseSkinUI = chooseSkin;
  skinData = data;
  skinId = skinPetId;
  for (size_t i = 0; i < skeletons.size(); ++i) {
    SkeletonGraphic* preview = skeletons[i].get();
    if (!preview) continue;
    // The panel is still hidden on its first offer: the preview is built here, and keeps the
    // look when it wakes.
    preview->Initialize(false);
    if (!preview->valid()) continue;
    // Skin first, then the slot reset, then the attachments: resetting the slots later would undo
    // the attachments. A preview with no matching skin name or attachment entry skips that step.
    if (i < data.skinNames.size()) preview->skeleton().SetSkin(data.skinNames[i]);
    preview->skeleton().SetSlotsToSetupPose();
    preview->Update(0);
    if (i < data.attachments.size())
      for (const auto& [slot, attachment] : data.attachments[i].attachments)
        preview->skeleton().SetAttachment(slot, attachment);
  }
}

void SkinPetModBtn::click() {
  // The reward may come after the button is gone, so the callback holds a handle and then does
  // nothing.
  Handle<SkinPetModBtn> self(this);
  ZorvBridge::ShowRewarded(kPlacement, [self] {
    if (self) self->claimSuccess();
  });
}

void SkinPetModBtn::claimSuccess() {
  GameManager* gm = GameManager::Instance();
  // Set before the replay, so the restarted level can already see the new choice.
  gm->petModData.currentSkinId = skinId;
  gm->petModData.Save();
  gm->ReplayPetMode();
  if (ChooseSkinPetModUI* panel = chooseSkinUI.get()) panel->_close();
}

}  // namespace hh::game
