#include "game/ui/bonus_menu.h"

#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "game/core/game_manager.h"
#include "game/services/zorv_bridge.h"
#include "game/ui/animated_button.h"
#include "game/ui/fade_menu.h"
#include "game/ui/ui_manager.h"

namespace hh::game {
namespace {
// Pops the button in from nothing. A shrunk control still catches touches, so it stays
// switched off until it has fully grown.
void PopIn(AnimatedButton* button, float delay) {
  if (!button) return;
  Object* o = button->gameObject();
  DOTween::Kill(o, false);
  o->SetLocalScale(glm::vec3(0));
  button->interactable = false;
  Handle<AnimatedButton> handle(button);
  DOScale(o, 1.0f, 0.25f).SetDelay(delay).SetEase(Ease::OutBack).OnComplete([handle] {
    if (handle) handle->interactable = true;
  });
}
}  // namespace

void BonusMenu::OnShow() {
  if (Object* t = title.get()) t->SetActive(false);
  if (Object* c = content.get()) {
    Handle<Object> titleObj = title;
    DOTween::Kill(c, false);
    c->SetLocalScale(glm::vec3(0));
    DOScale(c, 1.0f, 0.25f).SetEase(Ease::OutBack).OnComplete([titleObj] {
      if (titleObj) titleObj->SetActive(true);
    });
  }
  PopIn(playBtn.get(), 0.25f);
  // The way out is there from the first frame: one tap, never a wait for it.
  if (AnimatedButton* skip = skipBtn.get()) {
    DOTween::Kill(skip->gameObject(), false);
    skip->gameObject()->SetLocalScale(glm::vec3(1));
    skip->interactable = true;
  }
}

void BonusMenu::OnHide() {
  gameObject()->SetActive(false);
}

void BonusMenu::PressedPlayBonus() {
  Handle<BonusMenu> self(this);
  ZorvBridge::ShowRewarded("PlayBonus", [self] {
    if (!self) return;  // the offer went away before the reward came
    FadeMenu::Instance()->Fade([self] {
      if (BonusMenu* menu = self.get()) menu->Hide();
      GameManager* gm = GameManager::Instance();
      gm->mode = Mode::Bonus;
      UIManager::Instance()->ShowIngameMenu();
      gm->LoadLevel();
    });
  });
}

void BonusMenu::PressedMissIt() {
  Handle<BonusMenu> self(this);
  FadeMenu::Instance()->Fade([self] {
    if (BonusMenu* menu = self.get()) menu->Hide();
    UIManager::Instance()->ShowIngameMenu();
    GameManager::Instance()->LoadLevel();
  });
}

}  // namespace hh::game
