#include "game/services/advert_gate.h"

#include "game/core/game_manager.h"
#include "game/gameplay/draw/character_controller.h"
#include "game/gameplay/draw/level_controller.h"

namespace hh::game {

bool GameplayBusy() {
  GameManager* gm = GameManager::instance();
  if (!gm) return false;
  LevelController* level = gm->currentLevel.get();
  if (!level || level->endGame) return false;
  if (level->walking()) return true;
  for (const auto& c : level->characterControllers)
    if (c && c->isValid) return true;
  return false;
}

}  // namespace hh::game
