#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/render/color.h"
#include "engine/render/path.h"
#include "engine/render/picture.h"

namespace hh::game::art {

// The ink every outline is drawn with: dark plum reads softer than black on bright colours.
inline constexpr Color kInk = Color::Hex(0x3a2b45);
inline constexpr float kLine = 0.035f;  // outline width in world units: about 4 px on a phone

StrokeStyle Outline(float width = kLine, Color color = kInk);
// Lighter or darker by `amount` (-1..1), for shading without new palette entries.
Color Shade(Color c, float amount);

// A rounded bar from a to b, `width` thick: limbs, handles, posts.
Path Capsule(glm::vec2 a, glm::vec2 b, float width);
Path Circle(glm::vec2 c, float r);
Path Ellipse(glm::vec2 c, glm::vec2 r);
Path RoundRect(glm::vec2 min, glm::vec2 size, float radius);
Path Poly(std::initializer_list<glm::vec2> points);
// A smooth closed blob through the points (Catmull-Rom turned into cubics).
Path Blob(std::initializer_list<glm::vec2> points);
// A five-pointed star.
Path Star(glm::vec2 c, float outer, float inner, float rotationDegrees = 0);
Path Heart(glm::vec2 c, float size);

// Filled and outlined in ink.
void Inked(Picture& p, Path path, Paint fill, float width = kLine);

}  // namespace hh::game::art
