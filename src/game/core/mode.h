#pragma once

namespace hh::game {

// The kind of play. The pet mode is not a mode: it is GameManager::petModeOn, which wins over
// this wherever both are tested.
enum class Mode { DrawPee = 0, RopeRescue = 1, Bonus = 2 };

}  // namespace hh::game
