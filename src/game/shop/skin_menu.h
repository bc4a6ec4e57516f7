#pragma once

#include <vector>

#include "engine/scene/handle.h"
#include "game/ui/ui_menu.h"

namespace hh::game {

class SkinItemUI;

// The skin shop: every skin of both characters, worn with a tap once owned.
class SkinMenu : public UIMenu {
 public:
  std::vector<Handle<SkinItemUI>> itemUIs;

  void PressedBackBtn() { Hide(); }

 protected:
  void OnShow() override;
  void OnHide() override;
};

}  // namespace hh::game
