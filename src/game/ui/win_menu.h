#pragma once

#include <string>
#include <vector>

#include "engine/scene/handle.h"
#include "game/ui/ui_menu.h"

namespace hh {
class Image;
class ParticleSystem;
class SkeletonGraphic;
class Text;
}  // namespace hh

namespace hh::game {

// The screen after a won level: pays the coins, moves the skin reward on, and decides what
// comes next (the next level, a bonus offer, or the end of the mode).
class WinMenu : public UIMenu {
 public:
  int coinReward = 0;
  Handle<Object> content;
  Handle<Object> toiletGoldTF;
  Handle<Object> nextBtn, replayBtn, backBtn;
  Handle<Object> title;
  Handle<Text> toiletTxt;
  Handle<Object> rewardObj;
  Handle<Image> progressImg;
  Handle<SkeletonGraphic> maleAnim, femaleAnim;
  Handle<Object> notiDecor;
  Handle<ParticleSystem> vfx_left, vfx_right;

  void SpendCoin();
  void ShowSkinReward();
  void ChooseNewSkin();

  void PressedNextBtn();
  void PressedReplayBtn();
  void PressedBackBtn();
  void PressedBuildBtn();

 protected:
  void OnStart() override;
  void OnShow() override;
  void OnHide() override;

 private:
  void ShowPreview();
  void TweenProgress(bool openTrySkinWhenFull);
  // With no skin to offer the card drops the reward's band and the buttons follow, so it has no
  // empty middle.
  void FitCard(bool withSkinReward);
};

void RegisterWinMenu();

}  // namespace hh::game
