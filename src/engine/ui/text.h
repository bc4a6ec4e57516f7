#pragma once

#include <string>

#include "engine/render/draw_list.h"
#include "engine/ui/graphic.h"

namespace hh {

class Text : public Graphic {
 public:
  enum class Align { Left, Center, Right };

  std::string text;
  float fontSize = 48;  // canvas units
  bool bold = true;
  Align alignment = Align::Center;
  glm::vec4 outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
  // Fitting to the rectangle: shrink down to this size (0: a share of fontSize), then cut
  // short with an ellipsis. A wrapping label breaks into lines before it shrinks.
  float minFontSize = 0;
  bool wrap = false;

  Text() { raycastTarget = false; }
  void Draw(DrawList& list, float alpha) const override;
  // The style the label is drawn with, boxed by its rectangle.
  TextStyle Style() const;
};

}  // namespace hh
