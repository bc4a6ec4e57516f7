#pragma once

#include <glm/glm.hpp>

#include "engine/render/color.h"
#include "engine/render/draw_list.h"

namespace hh {

// What an orthographic camera sees: centred on `position`, `orthographicSize` world units from
// the centre to the top edge, over an image of pixelWidth x pixelHeight. Screen points are
// pixels with the origin at the bottom left; image points have it at the top left, y down.
struct CameraView {
  glm::vec2 position{0};
  float orthographicSize = 8;
  int pixelWidth = 1080, pixelHeight = 1920;
  Color backgroundColor = Color::Hex(0xdfeef5);

  float pixelsPerUnit() const;
  glm::vec2 WorldToScreenPoint(glm::vec2 world) const;
  glm::vec2 ScreenToWorldPoint(glm::vec2 screen) const;
  Affine2 WorldToImage() const;
  static Affine2 ScreenToImage(int pixelHeight) { return {1, 0, 0, -1, 0, float(pixelHeight)}; }
};

}  // namespace hh
