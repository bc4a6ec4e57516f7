#pragma once

#include "engine/scene/component.h"

namespace hh::game {

// Marks an obstacle polygon the rope wraps around; rope levels collect the colliders of the
// objects that carry it.
class ObstacleController : public Component {};

}  // namespace hh::game
