#pragma once

#include "engine/scene/component.h"

namespace hh::game {

// The drag console of Rope Rescue levels; the game manager switches it on for those levels.
class RopeConsoleController : public Component {
 public:
  bool canControl = false;
};

}  // namespace hh::game
