#pragma once

#include "engine/scene/handle.h"
#include "game/ui/ui_menu.h"

namespace hh {
class Image;
class Text;
}

namespace hh::game {

// Music, sound and vibration switches; each change is saved the moment it is made. "Report a
// problem" asks the platform for a bug report of the session and says whether it was written.
class SettingMenu : public UIMenu {
 public:
  Handle<Object> popup;
  Handle<Image> bg;
  Handle<Object> onMusic, offMusic, onSound, offSound, onVibrate, offVibrate;
  Handle<Text> reportLabel;

  void PressedBackBtn();
  void PressedMusicBtn();
  void PressedSoundBtn();
  void PressedVibrateBtn();
  void PressedReportBtn();
  void SetStateMusic();
  void SetStateSound();
  void SetStateVibrate();

 protected:
  void OnShow() override;
  void OnHide() override;
};

}  // namespace hh::game
