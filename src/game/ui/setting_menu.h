#pragma once

#include "engine/scene/handle.h"
#include "game/ui/ui_menu.h"

namespace hh {
class Image;
}

namespace hh::game {

// Music, sound and vibration switches; each change is saved the moment it is made.
class SettingMenu : public UIMenu {
 public:
  Handle<Object> popup;
  Handle<Image> bg;
  Handle<Object> onMusic, offMusic, onSound, offSound, onVibrate, offVibrate;

  void PressedBackBtn();
  void PressedMusicBtn();
  void PressedSoundBtn();
  void PressedVibrateBtn();
  void SetStateMusic();
  void SetStateSound();
  void SetStateVibrate();

 protected:
  void OnShow() override;
  void OnHide() override;
};

}  // namespace hh::game
