#pragma once

namespace hh::game::art {

// The pointing hand that shows a new player how to draw ("Tut/Hand"): world units, the fingertip
// at the origin and the hand below it, about 1.1 tall.
void RegisterHandArt();

}  // namespace hh::game::art
