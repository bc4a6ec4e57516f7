#pragma once

#include "engine/scene/handle.h"
#include "game/ui/ui_menu.h"

namespace hh {
class Image;
}

namespace hh::game {

// Shown once, after a win, the first time a room object is affordable; leads to the rooms.
class BuildShowMenu : public UIMenu {
 public:
  Handle<Object> popup;
  Handle<Image> bg;

  void PressedBuildBtn();

 protected:
  void OnShow() override;
  void OnHide() override;
};

}  // namespace hh::game
