#pragma once

#include <functional>

#include "engine/scene/handle.h"
#include "game/ui/ui_menu.h"

namespace hh {
class Image;
}

namespace hh::game {

class AnimatedButton;

// Shown when the levels of the mode being played are used up: home, or the other mode while it
// still has levels.
class TransitionModeMenu : public UIMenu {
 public:
  Handle<Object> popup;
  Handle<Image> bg;
  Handle<Object> iconDrawMode, iconRopeMode;
  Handle<AnimatedButton> btnDrawMode, btnRopeMode;

  void PressedHomeBtn();
  void PressedPlayBtn();

 protected:
  void OnShow() override;

 private:
  // Plays the closing and runs `then` once the panel is gone; presses during it are ignored.
  void Close(std::function<void()> then);
  bool closing_ = false;
};

}  // namespace hh::game
