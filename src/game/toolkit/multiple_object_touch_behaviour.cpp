/*
 * Routes new touches to sub-controllers picked by tag and position, through the registerNewTouch
 * hook of the controller each behaviour feeds. The main behaviour gives the handler a separate
 * touch and relays events to it, so the handler's drag can end while the real finger is still
 * down. The other two pass the real touch on.
 */
#include "game/toolkit/multiple_object_touch_behaviour.h"

#include <exception>

#include "engine/base/log.h"
#include "game/toolkit/sub_multiple_touch_controller.h"

namespace hh::game {
namespace {

using TouchRef = MultipleTouchController::TouchRef;

// Hands `touch` to the chosen sub-controller. Whatever a sub-controller throws while choosing or
// registering leaves the touch unclaimed; it is logged, never fatal.
void Forward(const std::string& tag, const TouchRef& touch) {
  try {
    if (SubMultipleTouchController* sub = SubMultipleTouchController::Choose(tag, touch->lastPosition))
      if (sub->registerNewTouch) sub->registerNewTouch(touch);
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("Touch: choosing a handler failed: ") + e.what());
  }
}

}  // namespace

void MultipleObjectTouchBehaviour::SetUp() {
  MultipleTouchBehaviour::SetUp();
  multiTouchController.registerNewTouch = [this](const TouchRef& t) { OnNewTouch(t); };
}

void MultipleObjectTouchBehaviour::OnNewTouch(const TouchRef& t) {
  // Needs a surface free of fingers: if the first lifts while a second stays down, count is 1 and
  // a third finger is merely counted.
  if (!currentTouch && count == 0) {
    try {
      if (SubMultipleTouchController* sub = SubMultipleTouchController::Choose(touchTag, t->lastPosition)) {
        auto forwarded = std::make_shared<MultipleTouchController::Touch>();
        forwarded->lastPosition = t->lastPosition;
        forwarded->fingerID = t->fingerID;
        if (sub->registerNewTouch) sub->registerNewTouch(forwarded);
        // Shared by drag and end so the handler hears one end: a second finger makes count 2, the
        // first one's next drag ends the handler's touch, and the later lift finds live false.
        auto live = std::make_shared<bool>(true);
        t->onTouchStart = [forwarded](glm::vec2 p) {
          if (forwarded->onTouchStart) forwarded->onTouchStart(p);
        };
        t->onDragging = [this, forwarded, live](glm::vec2 p) {
          if (!*live) return;
          if (count <= 1) {
            if (forwarded->onDragging) forwarded->onDragging(p);
            return;
          }
          *live = false;
          if (forwarded->onTouchEnd) forwarded->onTouchEnd(p);
        };
        t->onTouchEnd = [this, forwarded, live](glm::vec2 p) {
          if (*live && forwarded->onTouchEnd) forwarded->onTouchEnd(p);
          *live = false;
          // _touchEnd holds its own reference, so this reset can't destroy the callback while it
          // runs.
          currentTouch.reset();
        };
        currentTouch = t;
      }
    } catch (const std::exception& e) {
      Debug::LogWarning(std::string("Touch: choosing a handler failed: ") + e.what());
    }
  }
  using Touch = MultipleTouchController::Touch;
  // Done for unhandled touches too: having a start callback makes the controller keep the touch,
  // so its end still lowers count.
  Touch::Add(t->onTouchStart, [](glm::vec2) {});
  Touch::Add(t->onDragging, [](glm::vec2) {});
  Touch::Add(t->onTouchEnd, [this](glm::vec2) { --count; });
  ++count;
}

void MultipleObjectTouchFixedUpdateBehaviour::SetUp() {
  // The base creates the controller that the next line dereferences.
  MultipleTouchFixedUpdateBehaviour::SetUp();
  multiTouchController->registerNewTouch = [this](const TouchRef& t) { Forward(touchTag, t); };
}

void MultipleObjectTouchLateUpdateBehaviour::SetUp() {
  MultipleTouchLateUpdateBehaviour::SetUp();
  multiTouchController->registerNewTouch = [this](const TouchRef& t) { Forward(touchTag, t); };
}

}  // namespace hh::game
