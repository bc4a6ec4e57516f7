#pragma once

#include <string>
#include <vector>

namespace hh::game::art {

// Particle presets and the effect templates that play them ("VFX/VFX_Confetti"), plus the brush
// effects that follow the finger ("VFX/Brush0" ...), one per brush id.
void RegisterVfxArt();
const std::vector<std::string>& EffectNames();
const std::vector<std::string>& BrushEffectNames();

}  // namespace hh::game::art
