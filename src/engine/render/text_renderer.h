#pragma once

#include <string>

#include "engine/render/renderer.h"

namespace hh {

// Text in the world, anchored at the object, `fontSize` world units tall.
class TextRenderer : public Renderer {
 public:
  std::string text;
  float fontSize = 0.5f;
  Color color = Color::White();
  TextAlign alignment = TextAlign::Center;
  TextBaseline baseline = TextBaseline::Middle;
  bool bold = true;
  // A dark rim keeps white digits readable over any scenery; 0 for none (world units).
  float outlineWidth = 0;
  Color outlineColor = Color::Black();

  void Draw(DrawList& list, const RenderContext& context) const override;
};

}  // namespace hh
