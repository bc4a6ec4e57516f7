#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/picture.h"
#include "engine/render/renderer.h"

namespace hh {

// Draws a picture at the object, in the picture's own units (its origin at the object's
// position), tinted by `color`. A non-zero `size` stretches the picture's bounds to it.
class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<const Picture> sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  glm::vec2 size{0};

  // Looks the picture up by name; an unknown name warns and leaves the sprite empty.
  void SetSprite(const std::string& name);
  const std::string& spriteName() const;

  void Draw(DrawList& list, const RenderContext& context) const override;
};

}  // namespace hh
