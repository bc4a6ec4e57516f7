/*
 * Offers the way on when one mode runs out of levels. OnShow picks the icon and the button from
 * the current mode. Both presses go through Close, which lets only the first one in and runs its
 * action after the panel has shrunk. Home brings back the main menu and recycles the level; play
 * switches the mode and loads a level.
 */
#include "game/ui/transition_mode_menu.h"

#include "engine/scene/object.h"
#include "game/core/game_manager.h"
#include "game/profile/user_config.h"
#include "game/ui/animated_button.h"
#include "game/ui/popup_tweens.h"
#include "game/ui/ui_manager.h"

namespace hh::game {
namespace {
void SetShown(Object* o, bool shown) {
  if (o) o->SetActive(shown);
}
template <class T>
void SetShown(const Handle<T>& c, bool shown) {
  if (T* t = c.get()) t->gameObject()->SetActive(shown);
}
}  // namespace

void TransitionModeMenu::OnShow() {
  // UIManager keeps and reuses this menu, so without the reset a second showing would ignore its
  // buttons.
  closing_ = false;
  popup_tweens::Open(bg.get(), popup.get());
  GameManager* gm = GameManager::Instance();
  gm->ActivePetMode(false);
  const UserConfig& config = UserConfig::Instance();
  // The icon is that of the mode just played, the button that of the other. In DrawPee,
  // iconDrawMode appears with btnRopeMode, and the button only while the rope level is not past
  // MAX_LEVEL_ROPE.
  const bool drawFinished = gm->mode == Mode::DrawPee;
  SetShown(iconDrawMode.get(), drawFinished);
  SetShown(iconRopeMode.get(), !drawFinished);
  SetShown(btnDrawMode, !drawFinished && config.CurLevel() <= gm->MAX_LEVEL);
  SetShown(btnRopeMode, drawFinished && config.CurLevelRopeRescue() <= gm->MAX_LEVEL_ROPE);
}

void TransitionModeMenu::Close(std::function<void()> then) {
  if (closing_) return;
  closing_ = true;
  // Both callers capture a bare `this` in `then`, so it may run only while the handle still finds
  // the menu.
  Handle<TransitionModeMenu> self(this);
  popup_tweens::Close(bg.get(), popup.get(), [self, then = std::move(then)] {
    if (self) then();
  });
}

void TransitionModeMenu::PressedHomeBtn() {
  Close([this] {
    gameObject()->SetActive(false);
    UIManager* ui = UIManager::Instance();
    if (UIMenu* ingame = ui->ingameMenu.get()) ingame->Hide();
    if (UIMenu* win = ui->winMenu.get()) win->Hide();
    if (UIMenu* lose = ui->loseMenu.get()) lose->Hide();
    if (UIMenu* main = ui->mainMenu.get()) main->Show();
    GameManager::Instance()->RecycleLevel();
  });
}

void TransitionModeMenu::PressedPlayBtn() {
  Close([this] {
    gameObject()->SetActive(false);
    UIManager* ui = UIManager::Instance();
    for (UIMenu* menu : {ui->ingameMenu.get(), ui->winMenu.get(), ui->loseMenu.get()})
      if (menu) menu->gameObject()->SetActive(false);
    GameManager* gm = GameManager::Instance();
    // The mode changes before the two calls below, so the ingame menu and the level are both set
    // up for the new one.
    gm->mode = gm->mode == Mode::DrawPee ? Mode::RopeRescue : Mode::DrawPee;
    ui->ShowIngameMenu();
    gm->LoadLevel();
  });
}

}  // namespace hh::game
