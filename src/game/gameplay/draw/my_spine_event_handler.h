#pragma once

#include <string>

#include "engine/scene/component.h"

namespace hh::game {

// Plays a footstep sound on a named event of the body's animation.
class MySpineEventHandler : public Component {
 public:
  // Editor-set.
  std::string footstepEventName = "walk";
  std::string soundPath;

  // A user event of the animation on `trackIndex`.
  void HandleEvent(int trackIndex, const std::string& eventName);

  void Start() override;
};

}  // namespace hh::game
