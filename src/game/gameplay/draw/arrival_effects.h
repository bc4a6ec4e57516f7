#pragma once

namespace hh::game {

// Dresses the two arrival effects ("VFX/VFX_Male_Win", "VFX/VFX_Female_Win") in a cheering win rig
// that wears the player's skin, over the particle templates the art registered. Call after the art.
void RegisterArrivalEffects();

}  // namespace hh::game
