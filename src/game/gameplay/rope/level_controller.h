#pragma once

#include "engine/scene/component.h"

namespace hh::game::RopeRescue {

// The root of a Rope Rescue level.
class LevelController : public Component {};

}  // namespace hh::game::RopeRescue
