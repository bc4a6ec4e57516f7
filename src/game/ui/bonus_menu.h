#pragma once

#include "engine/scene/handle.h"
#include "game/ui/ui_menu.h"

namespace hh::game {

class AnimatedButton;

// Offers a bonus level for a rewarded advert after every third drawing level.
class BonusMenu : public UIMenu {
 public:
  Handle<Object> content;
  Handle<Object> title;
  Handle<AnimatedButton> playBtn, skipBtn;

  void PressedPlayBonus();
  void PressedMissIt();

 protected:
  void OnShow() override;
  void OnHide() override;
};

}  // namespace hh::game
