#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/button.h"

namespace hh::game {

class PopupAnimator;

// A popup driven by its animation's "show" flag; the closing animation ends in fullyHide.
class Popup : public Component {
 public:
  struct Event {
    Action onPotentialShow, onShow, onPotentialHide, onHide;
  };
  Handle<PopupAnimator> anim;
  Event popupEvent;

  void show();
  void hide();
  void fullyHide();
  void DestroyMe();

 private:
  PopupAnimator* Anim();
};

// The small animation controller of popups: "show" true pops the panel in, false shrinks it
// away and then calls the popup's fullyHide, as an animation event would.
class PopupAnimator : public Component {
 public:
  Handle<Object> panel;  // the part that scales; the whole object when empty
  void SetBool(const char* name, bool value);

  static constexpr float kSeconds = 0.25f;
};

}  // namespace hh::game
