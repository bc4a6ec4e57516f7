#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class Object;
}

namespace hh::game {

class BrushShop;
class UserData;

// One brush of the brush shop: a use button while owned and not in use, an advert button while
// not owned, and the in-use mark on the one in use.
class BrusjUI : public Component {
 public:
  Handle<Object> useObj, rewardObj, inUseObj;
  Handle<BrushShop> brushShop;
  int id = 0;
  bool bought = false;
  bool used = false;

  void SetData(BrushShop* shop, int brushId, bool isBought, bool isUsed);
  void Use(bool use);
  void _buy();
  void _use();
  void buySuccess();
};

// The panel of brushes. Not a menu of the menu manager: buttons switch it on and off, and each
// time it comes on it rebuilds its items from the save record. It writes its `menu` records as
// the menus do.
class BrushShop : public Component {
 public:
  std::vector<Handle<BrusjUI>> brushUIs;
  Handle<BrusjUI> currentUseBrushUI;
  UserData* userData = nullptr;
  float checkTime = 0;

  void UseBrush(BrusjUI* item);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

}  // namespace hh::game
