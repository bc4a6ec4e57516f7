#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace hh::game {

// A hand that traces a line from its first point to its last, again and again, until the player
// first touches the level: it shows a new player that a line is drawn with the finger.
class HandTutorial : public Component {
 public:
  static constexpr float kTraceSeconds = 1.6f;  // along the line
  static constexpr float kRestSeconds = 0.6f;   // at its end, before it starts over

  std::vector<glm::vec3> path;  // world points

  // A hand over the first hint line of the level, when the level is the first drawing level and
  // the player has not won it yet; nullptr otherwise.
  static HandTutorial* ShowFor(Object* level, Object* hint);

  void Start() override;
  void Update() override;

 private:
  void Trace();
  void End();
};

}  // namespace hh::game
