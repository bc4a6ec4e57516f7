#pragma once

#include "game/profile/e_type_character.h"

namespace hh::game {

// Kinds of goals. A goal accepts a character when the numbers are equal or the goal is Both, so
// the values are part of the level format and must not be renumbered.
enum class eTypeToilet { Male = 0, Female = 1, Both = 2 };

}  // namespace hh::game
