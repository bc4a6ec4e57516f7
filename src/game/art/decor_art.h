#pragma once

namespace hh::game::art {

// The decoration rooms' objects: three rooms of five, drawn by the "decor" rig.
void RegisterDecorArt();

}  // namespace hh::game::art
