#pragma once

namespace hh::game {

// A character's sex. Also the position of its table in the skin catalogue (0 male, 1 female).
enum class eTypeCharacter { Male = 0, Female = 1 };

}  // namespace hh::game
