#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "game/toolkit/toolkit_event.h"

namespace hh::game {

// Raised when its interface rectangle's size changes. The size is compared once a frame, so a
// size that changes and changes back between two frames raises nothing.
class ContentDimensionChangeCallBack : public Component {
 public:
  ToolkitEvent<> onChange;

  void Start() override;
  void LateUpdate() override;

 private:
  glm::vec2 lastSize_{0};
};

// The three watchers compare the world value once a frame with what they last saw, raise, then
// take note: a listener that moves the object again is heard the next frame, not in a loop.
class ContentPositionChangeCallBack : public Component {
 public:
  ToolkitEvent<ContentPositionChangeCallBack*> onChange;
  glm::vec3 lastPosition{0};

  void Start() override;
  void Update() override;
};

class ContentRotationChangeCallBack : public Component {
 public:
  ToolkitEvent<ContentRotationChangeCallBack*> onChange;
  glm::quat lastRotation{1, 0, 0, 0};

  void Start() override;
  void Update() override;
};

class ContentScaleChangeCallBack : public Component {
 public:
  ToolkitEvent<ContentScaleChangeCallBack*> onChange;
  glm::vec3 lastScale{1};

  void Start() override;
  void Update() override;
};

}  // namespace hh::game
