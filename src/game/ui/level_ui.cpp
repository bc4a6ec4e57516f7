#include "game/ui/level_ui.h"

#include <string>

#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/profile/user_config.h"
#include "game/ui/animated_button.h"
#include "game/ui/fade_menu.h"
#include "game/ui/level_menu.h"
#include "game/ui/ui_manager.h"

namespace hh::game {

void LevelUI::Start() {
  animatedButton = GetComponent<AnimatedButton>();
  if (AnimatedButton* b = animatedButton.get()) b->onClick.AddListener([this] { PressedLevelBtn(); });
}

void LevelUI::Init(int levelValue) {
  level = levelValue;
  DOTween::Kill(gameObject());
  gameObject()->SetLocalScale({0, 0, 0});
  // C++'s % keeps the sign of level - 1 as the stagger wants: entry 0 starts at once.
  const float delay = float((level - 1) % 10) * 0.1f;
  DOScale(gameObject(), 1.0f, 0.5f).SetEase(Ease::OutBack).SetDelay(delay > 0 ? delay : 0);
  if (Text* t = levelTxt.get()) t->text = std::to_string(level);
  isLock = level > UserConfig::Instance().BestLevel();
  if (Object* o = lockObj.get()) o->SetActive(isLock);
  if (Object* o = currentObj.get()) o->SetActive(level == UserConfig::Instance().CurLevel());
}

void LevelUI::PressedLevelBtn() {
  if (isLock) return;
  const int chosen = level;
  Handle<LevelMenu> list = gameObject()->GetComponentInParent<LevelMenu>();
  FadeMenu::Instance()->Fade([chosen, list] {
    // The list holds drawing levels, whichever mode the home screen was showing.
    GameManager::Instance()->mode = Mode::DrawPee;
    UserConfig::Instance().SetCurLevel(chosen);
    // The list would otherwise cover the level it opened.
    if (LevelMenu* menu = list.get()) menu->Hide();
    UIManager::Instance()->ShowIngameMenu();
    GameManager::Instance()->LoadLevel();
  });
}

}  // namespace hh::game
