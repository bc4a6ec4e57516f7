#pragma once

namespace hh::game::art {

// Registers every picture (the SVG files of assets/art), particle preset and effect template the
// game draws with. The rigs in assets/rigs name these pictures; docs/art.md lists them.
void RegisterArt();

}  // namespace hh::game::art
