#pragma once

#include "engine/scene/handle.h"
#include "game/ui/ui_menu.h"

namespace hh::game {

// The screen after a lost level: replay it, skip it for a rewarded advert, or go home.
class LoseMenu : public UIMenu {
 public:
  Handle<Object> content;
  Handle<Object> title;
  Handle<Object> nextBtn;  // the skip button
  Handle<Object> replayBtn, backBtn;

  void PressedReplayBtn();
  void PressedBackBtn();
  void PressedSkipBtn();

 protected:
  void OnShow() override;
  void OnHide() override;
};

void RegisterLoseMenu();

}  // namespace hh::game
