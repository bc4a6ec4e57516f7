#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"

namespace hh::game {

// The pressable control of the menus: it shrinks `tf` while pressed and plays "Button" on a
// click before running onClick.
class AnimatedButton : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler {
 public:
  bool interactable = true;
  Action onClick;
  Handle<Object> tf;
  bool isCLicked = false;

  void Press();

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;
  void OnDisable() override;
};

}  // namespace hh::game
