#pragma once

#include "engine/scene/handle.h"
#include "game/ui/ui_menu.h"

namespace hh {
class Object;
class SkeletonGraphic;
class Text;
}  // namespace hh

namespace hh::game {

class AnimatedButton;
class LevelMenu;

// The home screen: the level of the selected mode, the male preview, play, the mode switches
// and the doors to settings, skins and the rooms.
class MainMenu : public UIMenu {
 public:
  static constexpr int kUnlockRopeLevel = 15;
  static constexpr int kUnlockPetLevel = 6;
  static constexpr float kNoticeSeconds = 2.0f;

  Handle<Text> levelTxt;
  Handle<SkeletonGraphic> characterDraw, characterRope;
  Handle<Object> animDrawMode, animRopeMode;
  Handle<AnimatedButton> btnRopeMode, btnDrawMode;
  Handle<Object> lockRopeMode, lockPetMode;
  Handle<Object> noticeRopeMode, noticePetMode;
  Handle<Object> notiDecor;
  // The shop doors stay hidden until their screens exist; the level list has its own button.
  Handle<AnimatedButton> btnSkin, btnDecor;
  Handle<LevelMenu> levelMenu;

  void Init();
  void SpendCoin();
  void ChangeSkin();

  void PressedPlayBtn();
  void PressedSettingBtn();
  void PressedSkinBtn();
  void PressedDecorBtn();
  void PressedRopeModeBtn();
  void PressedDrawModeBtn();
  void PressedPetModeBtn();
  void PressedLevelsBtn();
  void HideNoticeRopeMode();
  void HideNoticePetMode();

 protected:
  void OnStart() override;
  void OnShow() override;

 private:
  void ShowModeObjects(bool drawMode);
  void DismissNotices();
  void StartLevel();
};

}  // namespace hh::game
