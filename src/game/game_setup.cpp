#include "game/game_setup.h"

namespace hh::game {

void RegisterGame() {}

}  // namespace hh::game
