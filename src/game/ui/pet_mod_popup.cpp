/*
 * Shows the one-time invitation to the pet mode and carries out its two answers. Check decides
 * whether it is due and switches the object on, OnEnable then plays the opening, and play or close
 * ends with the object switched off. The preference key is the only lasting state.
 */
#include "game/ui/pet_mod_popup.h"

#include "engine/scene/object.h"
#include "engine/storage/player_prefs.h"
#include "engine/trace/trace.h"
#include "game/core/game_manager.h"
#include "game/profile/user_config.h"
#include "game/ui/fade_menu.h"
#include "game/ui/popup_tweens.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_menu.h"

namespace hh::game {

bool PetModPopup::petModCheck() {
  return PlayerPrefs::HasKey(kCheckedKey);
}

void PetModPopup::SetPetModCheck(bool value) {
  // petModCheck looks for the key and not its value, so clearing must delete it; a stored 0 would
  // still count as shown.
  if (value)
    PlayerPrefs::SetInt(kCheckedKey, 1);
  else
    PlayerPrefs::DeleteKey(kCheckedKey);
}

bool PetModPopup::Check() {
  if (petModCheck() || UserConfig::Instance().BestLevel() < kUnlockLevel) return false;
  gameObject()->SetActive(true);
  // The mark is set on showing, so closing without playing also uses up the invitation.
  SetPetModCheck(true);
  return true;
}

void PetModPopup::_playPetMod() {
  Handle<PetModPopup> self(this);
  FadeMenu::Instance()->Fade([self] {
    GameManager* gm = GameManager::Instance();
    // Every pet home already: the invitation starts the pets over rather than load a level
    // that is not there.
    if (gm->petModData.currentLevelId >= gm->MAX_LEVEL_PET) gm->petModData.RestartLevels();
    // The mode is switched on before LoadLevel, and the object hides itself last, inside the fade.
    gm->petModeOn = true;
    if (UIMenu* main = UIManager::Instance()->mainMenu.get()) main->Hide();
    gm->LoadLevel();
    if (UIMenu* ingame = UIManager::Instance()->ingameMenu.get()) ingame->Show();
    if (self) self->gameObject()->SetActive(false);
  });
}

void PetModPopup::_close() {
  Handle<Object> self(gameObject());
  popup_tweens::Close(bg.get(), popup.get(), [self] {
    if (self) self->SetActive(false);
  });
}

void PetModPopup::OnEnable() {
  if (trace::Enabled()) trace::Emit({{"type", "menu"}, {"name", "PetModPopup"}, {"op", "show"}});
  popup_tweens::Open(bg.get(), popup.get());
}

void PetModPopup::OnDisable() {
  if (trace::Enabled()) trace::Emit({{"type", "menu"}, {"name", "PetModPopup"}, {"op", "hide"}});
}

}  // namespace hh::game
