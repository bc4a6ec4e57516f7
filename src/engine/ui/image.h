#pragma once

#include <string>

#include "engine/render/picture_registry.h"
#include "engine/ui/graphic.h"

namespace hh {

// A picture (by name in the picture registry) or a plain rounded rectangle when it has none.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::string sprite;  // picture name; empty draws a rectangle in `color`
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;  // 0..1, for Filled
  bool preserveAspect = true;
  float cornerRadius = 0;  // for the plain rectangle, in canvas units
  glm::vec4 outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;

  void Draw(DrawList& list, float alpha) const override;

 private:
  mutable PictureRef picture_;
};

}  // namespace hh
