#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "game/gameplay/draw/level_data.h"

namespace hh {
class Collider2D;
class Object;
}  // namespace hh

namespace hh::game {

// A level file's shape as the engine takes it: a collider on the piece, an outline for its mesh.
struct LevelShapes {
  static LevelShape Box(glm::vec2 position, glm::vec2 size);
  static LevelShape Circle(glm::vec2 position, float radius);

  // The outline around the shape's own position (a circle as 24 points), for meshes.
  static std::vector<glm::vec2> Outline(const LevelShape& s);
  // Places `o` at the shape and gives it the matching collider.
  static Collider2D* AddCollider(Object* o, const LevelShape& s);
};

}  // namespace hh::game
