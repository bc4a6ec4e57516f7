#include "game/shop/skin_menu.h"

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "game/shop/skin_item_ui.h"
#include "game/ui/ui_manager.h"

namespace hh::game {

void SkinMenu::OnShow() {
  for (auto& item : itemUIs)
    if (SkinItemUI* i = item.get()) i->Init();
  Debug::Log("tam thoi tat Inter khi vao shop theo google request");
}

void SkinMenu::OnHide() {
  gameObject()->SetActive(false);
  UIManager* ui = UIManager::Instance();
  // Opened over the win screen, the shop gives way to it, not to the home screen.
  UIMenu* win = ui->winMenu.get();
  if (win && win->gameObject()->activeInHierarchy()) return;
  ui->ShowMainMenu();
}

}  // namespace hh::game
