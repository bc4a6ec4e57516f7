#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/gameplay/draw/level_data.h"

namespace hh::game {

// An upright box: a character's, a switch's, a goal's or a car's.
struct LevelBox {
  glm::vec2 center{0};
  glm::vec2 half{0};
};

// The box a character fills standing at `position`.
LevelBox CharacterBox(glm::vec2 position);
// The stretch a car covers while it drives back and forth.
LevelBox CarRoad(const LevelData::Car& car);

// The points of a box or polygon shape in level coordinates, turned and placed; a circle has none.
std::vector<glm::vec2> ShapeOutline(const LevelShape& shape);

// Whether `box`, grown by `margin` on every side, meets the shape; touching counts. Between two
// boxes the margin is measured corner to corner too, not only side to side.
bool Overlaps(const LevelBox& box, const LevelShape& shape, float margin = 0);
bool Overlaps(const LevelBox& a, const LevelBox& b, float margin = 0);

}  // namespace hh::game
