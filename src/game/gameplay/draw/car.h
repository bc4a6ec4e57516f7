#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace hh::game {

// Drives back and forth between where it stands and targetPos, forever, turning round at
// each end.
class Car : public Component {
 public:
  // Editor-set: the far end of the drive, in world units.
  glm::vec3 targetPos{0.0f};

  // After every leg of the drive: mirror the body so it faces the way it now goes.
  void OnStepComplete();

  void Start() override;
};

}  // namespace hh::game
