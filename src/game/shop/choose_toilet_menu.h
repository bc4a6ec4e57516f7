#pragma once

#include "engine/scene/handle.h"
#include "game/ui/ui_menu.h"

namespace hh {
class Image;
class Object;
class SkeletonGraphic;
}  // namespace hh

namespace hh::game {

// Offered as a toilet level loads: two toilets the player does not own, one of them theirs for
// a rewarded advert.
class ChooseToiletMenu : public UIMenu {
 public:
  Handle<Object> popup;
  Handle<Image> bg;
  Handle<SkeletonGraphic> toilet1, toilet2;
  int id1 = 0, id2 = 0;

  // 0 the first offer, anything else the second.
  void PressedChooseToilet(int id);
  void PressedCloseBtn() { Hide(); }

 protected:
  void OnShow() override;
  void OnHide() override;
};

}  // namespace hh::game
