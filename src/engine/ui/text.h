#pragma once

#include <string>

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

  Text() { raycastTarget = false; }
  void Draw(DrawList& list, float alpha) const override;
};

}  // namespace hh
