/*
 * Poll turns platform touches, or the left mouse button, into calls on the owned controller. With
 * useEventTrigger, SetUp adds listeners that count the pointers pressed on this object, and Poll
 * reads that count before letting a touch begin. Disabling ends the live touches, so their
 * handlers aren't left waiting for an end.
 */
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
  if (Input::touchCount() > 0) {
    // A copy: a callback may change what the platform reports.
    const std::vector<hh::Touch> touches = Input::touches();
    for (const hh::Touch& t : touches) {
      // Just Began is filtered; later moves and the end of a touch turned away here find no
      // session in the controller and do nothing.
      if (useEventTrigger && t.phase == TouchPhase::Began && pointerCount <= 0) continue;
      multiTouchController.touchUpdate(t);
    }
    return;
  }
  const glm::vec2 mouse = Input::mousePosition();
  const bool released = Input::GetMouseButtonUp(0);
  // Release goes first, so an up and a down seen in one poll close the old session before the new
  // one opens.
  if (released) multiTouchController._touchEnd(-1, mouse);
  if (Input::GetMouseButtonDown(0) && (!useEventTrigger || pointerCount > 0)) {
    multiTouchController._registerNewTouch(-1, mouse);
    lastMousePosition = {mouse, 0};
    return;
  }
  if (released || !Input::GetMouseButton(0)) return;
  if (mouse.x == lastMousePosition.x && mouse.y == lastMousePosition.y) return;
  multiTouchController._dragging(-1, mouse);
}

}  // namespace hh::game
