#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/color.h"
#include "engine/render/texture.h"

namespace hh {

// How a line or a mesh is painted. A renderer holds its own copy, so scrolling one rope's texture
// leaves every other line alone.
struct Material {
  std::string name;
  Color color;
  std::shared_ptr<const Texture> mainTexture;  // optional
  glm::vec2 mainTextureOffset{0};              // in tiles: x slides the pattern along a line
  // A darker rim drawn under a line or round a mesh; 0 for none. In line widths for lines,
  // world units for meshes.
  float outlineWidth = 0;
  Color outlineColor = Color::Black();
};

}  // namespace hh
