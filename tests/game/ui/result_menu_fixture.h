#pragma once

#include "game/ui/lose_menu.h"
#include "game/ui/menu_fixture.h"
#include "game/ui/win_menu.h"

namespace hh::game::testing {

// How the level controller registers, opens and keeps each results screen.
template <class Menu>
struct ResultScreen;

template <>
struct ResultScreen<WinMenu> {
  static void Register() { RegisterWinMenu(); }
  static void Open(UIManager* ui) { ui->ShowWinMenu(); }
  static UIMenu* Shown(UIManager* ui) { return ui->winMenu.get(); }
};

template <>
struct ResultScreen<LoseMenu> {
  static void Register() { RegisterLoseMenu(); }
  static void Open(UIManager* ui) { ui->ShowLoseMenu(); }
  static UIMenu* Shown(UIManager* ui) { return ui->loseMenu.get(); }
};

// A results screen under test, the win or the lose menu: its template registered, and opened as
// the level controller opens it (the counters already moved on), one frame in.
template <class Menu>
class ResultMenuFixture : public MenuFixture {
 protected:
  ResultMenuFixture() { ResultScreen<Menu>::Register(); }

  Menu* Show() {
    ResultScreen<Menu>::Open(ui);
    engine.Step(kFrame);
    return static_cast<Menu*>(ResultScreen<Menu>::Shown(ui));
  }
};

}  // namespace hh::game::testing
