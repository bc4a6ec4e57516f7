/*
 * Runs a popup that opens through the shared popup tweens, closes by shrinking its panel, and
 * leads on to the decor menu when its button is pressed.
 */
#include "game/ui/build_show_menu.h"

#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "game/ui/popup_tweens.h"
#include "game/ui/ui_manager.h"

namespace hh::game {

void BuildShowMenu::OnShow() {
  popup_tweens::Open(bg.get(), popup.get());
}

// The veil keeps its opacity until the panel has shrunk away.
void BuildShowMenu::OnHide() {
  Handle<Object> self(gameObject());
  Object* panel = popup.get();
  // With no panel there is no tween to finish the hide, so the object is switched off here.
  if (!panel) {
    gameObject()->SetActive(false);
    return;
  }
  DOTween::Kill(panel, false);
  DOScale(panel, 0.0f, 0.5f).SetEase(Ease::InBack).OnComplete([self] {
    if (self) self->SetActive(false);
  });
}

void BuildShowMenu::PressedBuildBtn() {
  Hide();
  UIManager::Instance()->ShowDecorMenu();
}

}  // namespace hh::game
