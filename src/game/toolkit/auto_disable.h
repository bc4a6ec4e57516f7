#pragma once

#include "engine/scene/component.h"

namespace hh::game {

// Switches its object off a while after being asked, so a pooled effect can finish its
// particles and then be taken again. With startOnAwake it counts down at its first frame and
// again each time the pool hands it out anew, or a reused effect would stay on for good.
class AutoDisable : public Component {
 public:
  bool startOnAwake = false;
  float delay = 1;

  // Schedules disable() after delay seconds.
  void Disable();
  void disable();

  void Start() override;
  void OnEnable() override;

 private:
  bool started_ = false;
};

}  // namespace hh::game
