/*
 * Feeds the frame's pointers to a controller, from the physics step in one component and from the
 * late update in the other. Each component owns its controller and its last mouse press position.
 */
#include "game/toolkit/multiple_touch_poll_variants.h"

#include "engine/input/input.h"

namespace hh::game {

void PollTouches(MultipleTouchController& controller, glm::vec3& lastMousePosition) {
  for (const hh::Touch& p : Input::pointers()) PollPointer(controller, p, lastMousePosition);
}

void MultipleTouchFixedUpdateBehaviour::Start() {
  SetUp();
}

void MultipleTouchFixedUpdateBehaviour::SetUp() {
  // A controller put in place before Start is kept, along with its callbacks.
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
