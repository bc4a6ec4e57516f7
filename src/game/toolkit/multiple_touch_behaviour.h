#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "game/toolkit/multiple_touch_controller.h"

namespace hh::game {

// Feeds its controller once a frame, after every Update, from the platform's touches, or from
// the mouse as finger -1 when there are none.
class MultipleTouchBehaviour : public Component {
 public:
  bool useEventTrigger = false;  // touches begin only while the pointer is down on this object
  MultipleTouchController multiTouchController;
  glm::vec3 lastMousePosition{0};
  int pointerCount = 0;
  int delayFrame = 0;  // while positive a poll only counts it down
  bool inUpdating = true;

  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

  // One poll; LateUpdate runs it.
  void Poll();

 protected:
  // The set-up a derived class builds on; Start calls it.
  virtual void SetUp();
};

}  // namespace hh::game
