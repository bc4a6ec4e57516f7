#pragma once

namespace hh::game::art {

// Goal signs, doors, walls and blockers, traps, cars, switches and their doors, the gold pickup.
void RegisterSetPieceArt();

}  // namespace hh::game::art
