#include "game/toolkit/multiple_touch_behaviour.h"

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/ui/event_trigger.h"

namespace hh::game {

void MultipleTouchBehaviour::Start() {
  SetUp();
}

void MultipleTouchBehaviour::SetUp() {
  if (!useEventTrigger) return;
  // What FuncGO.addEventTrigger does, without reaching up into core.
  EventTrigger* trigger = GetComponent<EventTrigger>();
  if (!trigger) trigger = gameObject()->AddComponent<EventTrigger>();
  trigger->Add(EventTrigger::Type::PointerDown, [this](const PointerEventData&) { ++pointerCount; });
  trigger->Add(EventTrigger::Type::PointerUp, [this](const PointerEventData&) { --pointerCount; });
}

void MultipleTouchBehaviour::LateUpdate() {
  Poll();
}

void MultipleTouchBehaviour::OnDisable() {
  multiTouchController.releaseAllTouch();
}

void MultipleTouchBehaviour::Poll() {
  if (delayFrame > 0) {
    --delayFrame;
    return;
  }
  if (!inUpdating) return;
  for (const hh::Touch& p : Input::pointers()) {
    // A press off this object never begins, so its later events find no touch.
    if (useEventTrigger && p.phase == TouchPhase::Began && pointerCount <= 0) continue;
    PollPointer(multiTouchController, p, lastMousePosition);
  }
}

}  // namespace hh::game
