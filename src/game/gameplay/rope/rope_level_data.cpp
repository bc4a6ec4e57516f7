/*
 * Places the rope's starting end around the home; dirLeftCharacter turns its direction by 180
 * degrees.
 */
#include "game/gameplay/rope/rope_level_data.h"

#include <cmath>

namespace hh::game {

glm::vec2 RopeLevelData::NavigatorStart() const {
  const float a = glm::radians(initAngle);
  return home + (dirLeftCharacter ? -1.0f : 1.0f) * glm::vec2(std::cos(a), std::sin(a));
}

}  // namespace hh::game
