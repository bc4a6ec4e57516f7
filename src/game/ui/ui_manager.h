#pragma once

#include "engine/scene/handle.h"
#include "engine/scene/singleton.h"
#include "game/ui/ingame_menu.h"

namespace hh::game {

// Shows the menus. Until the menus are built every Show does nothing and no pointer is ever
// over the interface.
class UIManager : public Singleton<UIManager> {
 public:
  Handle<IngameMenu> ingameMenu;

  void ShowIngameMenu() {
    if (ingameMenu) ingameMenu->Show();
  }
  void ShowWinMenu() {}
  void ShowLoseMenu() {}
  void ShowRateMenu() {}
  void ShowChooseToiletMenu() {}
  void ShowMainMenu();

  static bool IsPoiterUI() { return false; }
};

}  // namespace hh::game
