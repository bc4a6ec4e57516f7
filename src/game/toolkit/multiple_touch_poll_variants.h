#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "game/toolkit/multiple_touch_controller.h"

namespace hh::game {

// The same polling as MultipleTouchBehaviour without its delay, pause or event-trigger filter,
// once per physics step.
class MultipleTouchFixedUpdateBehaviour : public Component {
 public:
  std::unique_ptr<MultipleTouchController> multiTouchController;
  glm::vec3 lastMousePosition{0};

  void Start() override;
  void FixedUpdate() override;

 protected:
  virtual void SetUp();
};

// ... and once a frame, after every Update.
class MultipleTouchLateUpdateBehaviour : public Component {
 public:
  std::unique_ptr<MultipleTouchController> multiTouchController = std::make_unique<MultipleTouchController>();
  glm::vec3 lastMousePosition{0};

  void Start() override;
  void LateUpdate() override;

 protected:
  virtual void SetUp() {}
};

// The variants' poll, shared.
void PollTouches(MultipleTouchController& controller, glm::vec3& lastMousePosition);

}  // namespace hh::game
