#include "game/game_setup.h"

#include "game/audio/sound_manager.h"
#include "game/gameplay/draw/level_loader.h"
#include "game/ui/economy_menu.h"
#include "game/ui/lose_menu.h"
#include "game/ui/ui_kit.h"
#include "game/ui/win_menu.h"

namespace hh::game {

void RegisterGame() {
  RegisterLevels();
  RegisterSoundTemplates();
  ui::RegisterPictures();
  RegisterEconomyMenu();
  RegisterWinMenu();
  RegisterLoseMenu();
}

}  // namespace hh::game
