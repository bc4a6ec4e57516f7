#include "game/game_setup.h"

#include "game/audio/sound_manager.h"
#include "game/gameplay/draw/level_loader.h"

namespace hh::game {

void RegisterGame() {
  RegisterSoundTemplates();
  RegisterLevels();
}

}  // namespace hh::game
