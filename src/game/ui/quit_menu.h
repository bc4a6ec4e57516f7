#pragma once

#include "engine/scene/handle.h"
#include "game/ui/ui_menu.h"

namespace hh {
class Image;
class Object;
}  // namespace hh

namespace hh::game {

// Back on the main menu asks before leaving the game, so a stray press loses nothing.
class QuitMenu : public UIMenu {
 public:
  Handle<Object> popup;
  Handle<Image> bg;

  void PressedQuitBtn();
  void PressedStayBtn();

 protected:
  void OnShow() override;
  void OnHide() override;
};

void RegisterQuitMenu();

}  // namespace hh::game
