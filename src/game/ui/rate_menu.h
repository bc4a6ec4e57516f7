#pragma once

#include <vector>

#include "engine/scene/handle.h"
#include "game/ui/ui_menu.h"

namespace hh {
class Image;
}

namespace hh::game {

// Asks for one to five stars; three or more lead on to the store's review.
class RateMenu : public UIMenu {
 public:
  Handle<Object> popup;
  Handle<Image> bg;
  std::vector<Handle<Object>> stars;  // the lit pictures, first star first
  int scoreRate = 5;

  // `index` is the number of stars chosen, 1 to 5.
  void PressedStarBtn(int index);
  void PressedRateBtn();

 protected:
  void OnShow() override;
  void OnHide() override;
};

}  // namespace hh::game
