/*
 * Draws the held picture through the draw list, adding a transform only when it is flipped or
 * stretched. SetSprite looks the name up once and keeps the shared pointer.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/base/log.h"
#include "engine/render/picture_registry.h"

namespace hh {

void SpriteRenderer::SetSprite(const std::string& name) {
  sprite = name.empty() ? nullptr : PictureRegistry::Find(name);
  if (!sprite && !name.empty()) Debug::LogWarning("Render: no picture named \"" + name + "\"");
}

const std::string& SpriteRenderer::spriteName() const {
  // Gives the returned reference something lasting to point at when there is no sprite.
  static const std::string none;
  return sprite ? sprite->name() : none;
}

void SpriteRenderer::Draw(DrawList& list, const RenderContext&) const {
  if (!sprite || color.a <= 0) return;
  glm::vec2 scale(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f);
  glm::vec2 natural = sprite->size();
  // Both sizes must be positive, which also keeps the division below from a zero extent.
  bool stretched = size.x > 0 && size.y > 0 && natural.x > 0 && natural.y > 0;
  bool plain = !stretched && !flipX && !flipY;
  if (plain) {
    list.DrawPicture(sprite, color);
    return;
  }
  Affine2 t = Affine2::Scale(scale);
  if (stretched) {
    // Stretch about the bounds' centre, which stays where it was.
    glm::vec2 c = (sprite->boundsMin() + sprite->boundsMax()) / 2.0f;
    // Applied right to left, with the flip last and about the object's origin: bounds from 2 to 4
    // stretched to width 4 cover 1 to 5, and flipX then puts them at -5 to -1.
    t = t * Affine2::Translate(c) * Affine2::Scale(size / natural) * Affine2::Translate(-c);
  }
  list.PushTransform(t);
  list.DrawPicture(sprite, color);
  list.PopTransform();
}

}  // namespace hh
