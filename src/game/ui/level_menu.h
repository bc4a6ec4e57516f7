#pragma once

#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/resources.h"
#include "game/ui/ui_menu.h"

namespace hh {
class Object;
class Text;
}  // namespace hh

namespace hh::game {

class LevelUI;

// The drawing levels, ten entries a page, opened from the main menu. The pages reach the highest
// level unlocked; the list opens on the page of the level the player is at.
class LevelMenu : public UIMenu {
 public:
  static constexpr int kEntries = 10;

  const Template* levelUITemplate = nullptr;
  Handle<Object> parentLevelUI;
  std::vector<Handle<LevelUI>> levelUIs;
  Handle<Object> prevBtn, nextBtn;
  Handle<Text> pageTxt;
  int page = 0;  // from 0

  // Pages up to the one holding the highest unlocked level; at least one.
  int PageCount() const;
  void ShowPage(int index);

  void PressedBackBtn();
  void PressedPrevBtn() { ShowPage(page - 1); }
  void PressedNextBtn() { ShowPage(page + 1); }

 protected:
  void OnShow() override;
};

}  // namespace hh::game
