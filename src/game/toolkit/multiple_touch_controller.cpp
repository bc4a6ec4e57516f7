/*
 * Keeps one session per finger and runs its callbacks as touch events arrive. Events come in
 * through touchUpdate or PollPointer and are routed by phase: a begin lists a session and offers
 * it to registerNewTouch, while moves and ends look it up by finger id and do nothing if none is
 * live.
 */
#include "game/toolkit/multiple_touch_controller.h"

#include <algorithm>

namespace hh::game {
namespace {

// A claimed touch should carry all three callbacks; one that lacks some is missing nothing
// worth crashing over.
void Call(const MultipleTouchController::Callback& f, glm::vec2 p) {
  if (f) f(p);
}

}  // namespace

// The old callback moves into the new lambda. It is known to be set by then, so only the added one
// is tested on each call.
void MultipleTouchController::Touch::Add(Callback& to, Callback more) {
  if (!to) {
    to = std::move(more);
    return;
  }
  to = [first = std::move(to), second = std::move(more)](glm::vec2 p) {
    first(p);
    if (second) second(p);
  };
}

MultipleTouchController::TouchRef MultipleTouchController::Find(int ID) const {
  for (const TouchRef& t : touches)
    if (t->fingerID == ID) return t;
  return nullptr;
}

void MultipleTouchController::touchUpdate(TouchPhase phase, int fingerId, glm::vec2 p) {
  switch (phase) {
    case TouchPhase::Began:
      _registerNewTouch(fingerId, p);
      break;
    case TouchPhase::Moved:
      _dragging(fingerId, p);
      break;
    case TouchPhase::Stationary:
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      _touchEnd(fingerId, p);
      break;
  }
}

void MultipleTouchController::touchUpdate(const hh::Touch& touch) {
  touchUpdate(touch.phase, touch.fingerId, touch.position);
}

void MultipleTouchController::_registerNewTouch(int ID, glm::vec2 p) {
  // A finger that begins again while its old session is live ends that one first, so an id never
  // has two sessions.
  if (Find(ID)) _touchEnd(ID, p);
  auto touch = std::make_shared<Touch>();
  touch->fingerID = ID;
  touch->lastPosition = p;
  touches.push_back(touch);
  if (registerNewTouch) registerNewTouch(touch);
  if (touch->onTouchStart) {
    touch->onTouchStart(p);
    return;
  }
  // Erasing by value copes with a touch that registerNewTouch has already ended.
  touches.erase(std::remove(touches.begin(), touches.end(), touch), touches.end());
}

void MultipleTouchController::_dragging(int ID, glm::vec2 p) {
  TouchRef touch = Find(ID);
  // A frozen touch keeps its old lastPosition too, and releaseAllTouch would end it there.
  if (!touch || touch->freezing) return;
  Call(touch->onDragging, p);
  touch->lastPosition = p;
}

void MultipleTouchController::_touchEnd(int ID, glm::vec2 p) {
  TouchRef touch = Find(ID);
  if (!touch) return;
  // Off the list before the callback runs, so an onTouchEnd that calls releaseAllTouch cannot end
  // it twice; the local reference keeps the session alive meanwhile.
  touches.erase(std::find(touches.begin(), touches.end(), touch));
  Call(touch->onTouchEnd, p);
  touch->lastPosition = p;
}

void MultipleTouchController::releaseAllTouch() {
  while (!touches.empty()) {
    const TouchRef first = touches.front();
    _touchEnd(first->fingerID, first->lastPosition);
  }
}

void PollPointer(MultipleTouchController& controller, const hh::Touch& p, glm::vec3& lastMousePosition) {
  if (p.fingerId != Pointer::kMouse) return controller.touchUpdate(p);
  switch (p.phase) {
    case TouchPhase::Began:
      controller._registerNewTouch(Pointer::kMouse, p.position);
      lastMousePosition = {p.position, 0};
      break;
    case TouchPhase::Moved:
      // Pressed at (100, 50), a move to (101, 50) drags, but a return to exactly (100, 50) does
      // not.
      if (p.position.x != lastMousePosition.x || p.position.y != lastMousePosition.y)
        controller._dragging(Pointer::kMouse, p.position);
      break;
    case TouchPhase::Stationary:
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      controller._touchEnd(Pointer::kMouse, p.position);
      break;
  }
}

}  // namespace hh::game
