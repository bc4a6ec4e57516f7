#pragma once

#include "engine/scene/handle.h"
#include "game/ui/ui_menu.h"

namespace hh {
class Object;
class Text;
}  // namespace hh

namespace hh::game {

// The overlay while a level is played: its number, home, hint, skip and replay.
class IngameMenu : public UIMenu {
 public:
  Handle<Text> levelTxt;
  Handle<Object> ui;

  void PressedBackBtn();
  void PressedHintBtn();
  void PressedSkipBtn();
  void PressedReplayBtn();
  void PressedActiveUI();
  // Development aids: one level back, and a jump far into the drawing levels.
  void BackLevel();
  void TestSkip();

 protected:
  void OnShow() override;

 private:
  void SetLabel(int level);
  // Writes the label, then opens the mode transition when the counter passed its last level,
  // else loads the level behind the screen transition.
  void CompareAndLoad(int counter, int max);
};

}  // namespace hh::game
