#include "game/ui/level_view.h"

#include "engine/scene/object.h"
#include "game/core/game_scenes.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "game/ui/ui_manager.h"

namespace hh::game {

void BuildLevelView() {
  UserConfig::Instance().Init();
  // The game manager sends a view without the bridge back to the start-up.
  if (!ZorvBridge::instance()) BuildServices();
  Object* view = Object::Create("Main");
  BuildGameView(view);
  UIManager* ui = UIManager::Instance();
  if (UIMenu* home = ui->mainMenu.get()) home->gameObject()->SetActive(false);
}

}  // namespace hh::game
