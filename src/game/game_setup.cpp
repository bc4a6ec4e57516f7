#include "game/game_setup.h"

#include "game/gameplay/draw/level_loader.h"

namespace hh::game {

void RegisterGame() { RegisterLevels(); }

}  // namespace hh::game
