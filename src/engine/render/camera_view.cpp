/*
 * Maps points between world units, screen pixels and image pixels, all through the one scale from
 * pixelsPerUnit.
 */
#include "engine/render/camera_view.h"

#include <cmath>

namespace hh {

float CameraView::pixelsPerUnit() const {
  // A NaN, infinite or tiny size becomes 1e-6, so the divisor stays positive.
  float size = std::isfinite(orthographicSize) && orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return float(pixelHeight) / (2 * size);
}

glm::vec2 CameraView::WorldToScreenPoint(glm::vec2 world) const {
  return (world - position) * pixelsPerUnit() + glm::vec2(pixelWidth, pixelHeight) * 0.5f;
}

glm::vec2 CameraView::ScreenToWorldPoint(glm::vec2 screen) const {
  return (screen - glm::vec2(pixelWidth, pixelHeight) * 0.5f) / pixelsPerUnit() + position;
}

Affine2 CameraView::WorldToImage() const {
  float k = pixelsPerUnit();
  glm::vec2 c = glm::vec2(pixelWidth, pixelHeight) * 0.5f;
  // The -k flips y: at the defaults k is 1920 / 16 = 120, so world (0, 1) lands at image y 960 -
  // 120 = 840.
  return {k, 0, 0, -k, c.x - k * position.x, c.y + k * position.y};
}

}  // namespace hh
