#pragma once

#include "engine/scene/component.h"

namespace hh::game {

// Switches its object off a while after being asked, so a pooled effect can finish its
// particles and then be taken again.
class AutoDisable : public Component {
 public:
  bool startOnAwake = false;
  float delay = 1;

  // Schedules disable() after delay seconds.
  void Disable();
  void disable();

  void Start() override;
};

}  // namespace hh::game
