#pragma once

#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "game/shop/room.h"
#include "game/ui/ui_menu.h"

namespace hh {
class Object;
class RectTransform;
class Text;
}  // namespace hh

namespace hh::game {

// The coin sink: three rooms on a strip, one on screen at a time, each with objects to unlock
// for coins or a rewarded advert.
class DecorMenu : public UIMenu {
 public:
  static constexpr float kRoomSpacing = 1500;

  std::vector<std::string> titleRooms;  // each room's title, by room index
  Handle<Text> titleRoomImg;
  Handle<RectTransform> roomRect;
  std::vector<Room> rooms;
  Handle<Object> prevBtn, nextBtn;
  Handle<Object> prevActiveBtn, prevInactiveBtn, nextActiveBtn, nextInactiveBtn;
  Handle<Object> handTut;
  int index = 0;
  int room = 3;

  void PressedBackBtn();
  void PressedNextBtn();
  void PressedPrevBtn();
  void PressedUnlockObj(int id);
  void PressedBonusBtn();

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  void MoveStrip();
  void CheckRoomDone();
};

}  // namespace hh::game
