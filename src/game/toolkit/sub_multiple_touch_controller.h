#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/toolkit/multiple_touch_controller.h"

namespace hh {
class Collider2D;
}

namespace hh::game {

// A handler a dispatcher (MultipleObjectTouchBehaviour with the matching touchTag) may hand a
// new touch to. Of those that match, the highest order wins, and among equals the newest.
class SubMultipleTouchController : public Component {
 public:
  int order = 0;
  std::string parentTag;
  std::function<void(const MultipleTouchController::TouchRef&)> registerNewTouch;
  // Every live one of the current world, in the order they were set up.
  static const std::vector<SubMultipleTouchController*>& subTouchs();

  virtual bool isMatch(glm::vec2 screenPosition) = 0;

  // The sub-controller that should take a touch at `screenPosition`, or null.
  static SubMultipleTouchController* Choose(const std::string& touchTag, glm::vec2 screenPosition);

  void Start() override;
  void OnDestroy() override;

 protected:
  virtual void SetUp();
};

// Drags its own object under the finger.
class SingleObjectDrag : public SubMultipleTouchController {
 public:
  Handle<Collider2D> colliders;

  // Asks about the mouse pointer, not the position it is given, as the game always did.
  bool isMatch(glm::vec2 screenPosition) override;

 protected:
  void SetUp() override;
};

}  // namespace hh::game
