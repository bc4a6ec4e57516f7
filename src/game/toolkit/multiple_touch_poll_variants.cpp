/*
 * Polls touches or the left mouse button for two behaviours that differ in which engine callback
 * runs the poll. They also get their controller differently: the physics variant creates it in
 * SetUp, the frame variant together with the component. Both share PollTouches but keep their own
 * lastMousePosition.
 */
#include "game/toolkit/multiple_touch_poll_variants.h"

#include "engine/input/input.h"

namespace hh::game {

void PollTouches(MultipleTouchController& controller, glm::vec3& lastMousePosition) {
  if (Input::touchCount() > 0) {
    const std::vector<hh::Touch> touches = Input::touches();
    for (const hh::Touch& t : touches) controller.touchUpdate(t);
    return;
  }
  const glm::vec2 mouse = Input::mousePosition();
  if (Input::GetMouseButtonUp(0)) controller._touchEnd(-1, mouse);
  if (Input::GetMouseButtonDown(0)) {
    // The press position is recorded here, and the else below keeps a press from also dragging in
    // the same poll.
    controller._registerNewTouch(-1, mouse);
    lastMousePosition = {mouse, 0};
  } else if (Input::GetMouseButton(0) && (mouse.x != lastMousePosition.x || mouse.y != lastMousePosition.y)) {
    controller._dragging(-1, mouse);
  }
}

void MultipleTouchFixedUpdateBehaviour::Start() {
  SetUp();
}

void MultipleTouchFixedUpdateBehaviour::SetUp() {
  if (!multiTouchController) multiTouchController = std::make_unique<MultipleTouchController>();
}

void MultipleTouchFixedUpdateBehaviour::FixedUpdate() {
  if (multiTouchController) PollTouches(*multiTouchController, lastMousePosition);
}

void MultipleTouchLateUpdateBehaviour::Start() {
  SetUp();
}

void MultipleTouchLateUpdateBehaviour::LateUpdate() {
  PollTouches(*multiTouchController, lastMousePosition);
}

}  // namespace hh::game
