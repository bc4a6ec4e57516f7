#pragma once

#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/resources.h"
#include "game/ui/ui_menu.h"

namespace hh {
class Object;
}

namespace hh::game {

class LevelUI;

// A list of ten level entries, opened from the main menu.
class LevelMenu : public UIMenu {
 public:
  static constexpr int kEntries = 10;

  const Template* levelUITemplate = nullptr;
  Handle<Object> parentLevelUI;
  std::vector<Handle<LevelUI>> levelUIs;

  void PressedBackBtn();

 protected:
  void OnShow() override;
};

}  // namespace hh::game
