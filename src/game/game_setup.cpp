/*
 * Makes the game's content known to the engine by calling the registration function of each part
 * in turn, from art and levels to scenes and menus.
 */
#include "game/game_setup.h"

#include "game/art/art_setup.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_scenes.h"
#include "game/gameplay/draw/arrival_effects.h"
#include "game/gameplay/draw/level_loader.h"
#include "game/gameplay/rope/rope_level_loader.h"
#include "game/shop/shop_menus.h"
#include "game/ui/economy_menu.h"
#include "game/ui/home_menus.h"
#include "game/ui/lose_menu.h"
#include "game/ui/pet_menus.h"
#include "game/ui/popup_menus.h"
#include "game/ui/quit_menu.h"
#include "game/ui/ui_kit.h"
#include "game/ui/win_menu.h"

namespace hh::game {

void RegisterGame() {
  art::RegisterArt();
  // Needs the art templates in place: it wraps their builders under the same paths, and returns
  // without adding the win rig if none is found.
  RegisterArrivalEffects();
  RegisterLevels();
  RopeLevelLoader().RegisterLevels();
  RegisterSoundTemplates();
  RegisterHomeMenus();
  RegisterScenes();
  RegisterEconomyMenu();
  RegisterWinMenu();
  RegisterLoseMenu();
  RegisterPopupMenus();
  RegisterShopMenus();
  RegisterQuitMenu();
  RegisterPetMenus();
}

}  // namespace hh::game
