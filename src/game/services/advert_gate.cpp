#include "game/services/advert_gate.h"

#include "game/core/game_manager.h"
#include "game/gameplay/draw/character_controller.h"
#include "game/gameplay/draw/level_controller.h"
#include "game/gameplay/rope/character_controller.h"
#include "game/gameplay/rope/level_controller.h"
#include "game/gameplay/rope/rope_console_controller.h"

namespace hh::game {
namespace {

bool DrawingBusy(const LevelController& level) {
  if (level.endGame) return false;
  if (level.walking()) return true;
  for (const auto& c : level.characterControllers)
    if (c && c->isValid) return true;
  return false;
}

bool RopeBusy(const GameManager& gm, const RopeRescue::LevelController& level) {
  // A finger on the rope's end: an advert now would swallow the drag.
  if (const RopeConsoleController* console = gm.ropeConsoleController.get(); console && console->currentTouch)
    return true;
  // Sliding down the rope or walking to the toilet, until it has won or died.
  const RopeRescue::CharacterController* c = level.character.get();
  return c && c->moving() && !c->atToilet() && !c->isDie;
}

}  // namespace

bool GameplayBusy() {
  GameManager* gm = GameManager::instance();
  if (!gm) return false;
  if (const LevelController* level = gm->currentLevel.get(); level && DrawingBusy(*level)) return true;
  if (const RopeRescue::LevelController* rope = gm->currentRopeLevel.get(); rope && RopeBusy(*gm, *rope))
    return true;
  return false;
}

}  // namespace hh::game
