#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/color.h"

namespace hh {
class LineRenderer;
class Object;
class SkeletonAnimation;
}  // namespace hh

namespace hh::game {

// How a level's pieces are drawn. The art is drawn where the pictures exist; without them (tools,
// some tests) plain shapes stand in.
class PieceArt {
 public:
  static bool HasArt();

  // A flat shape with a thin dark edge, filling `outline` around the object.
  static void AddMesh(Object* o, const std::vector<glm::vec2>& outline, Color color, int order);
  // A line in world space (lines being drawn, hints); the caller sets its points.
  static LineRenderer* AddLine(Object* o, float width, Color color, int order);
  // A picture on a child "Art", turned by `degrees`; false, and nothing added, without the picture.
  static bool AddSprite(Object* o, const std::string& picture, glm::vec2 size, int order, float degrees = 0);
  // A tall picture laid along a shape that may be wide: turned a quarter when the shape is wider.
  static bool AddSpriteAlong(Object* o, const std::string& picture, glm::vec2 size, int order);
  // A skeletal animation on a child "Body" at `offset`.
  static SkeletonAnimation* AddRig(Object* o, const std::string& rig, const std::string& skin,
                                   const std::string& animation, glm::vec2 offset, int order);
};

}  // namespace hh::game
