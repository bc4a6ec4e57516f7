#pragma once

#include "engine/render/draw_list.h"

namespace hh::game::art {

// The game's icon at `size` pixels square: a boy and a girl running for a door on a sky tile,
// drawn from the game's rigs. Below 32 pixels the rigs turn to mud, so those sizes get the same
// scene laid out on a 16-pixel grid, one colour a cell. The art must be registered.
DrawList AppIcon(int size);

}  // namespace hh::game::art
