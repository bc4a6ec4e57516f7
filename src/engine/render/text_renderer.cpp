/*
 * Draws the string once as the fill, preceded by four shifted copies in the outline color when
 * there is an outline.
 */
#include "engine/render/text_renderer.h"

namespace hh {

void TextRenderer::Draw(DrawList& list, const RenderContext&) const {
  if (text.empty() || fontSize <= 0 || color.a <= 0) return;
  TextStyle style;
  style.size = fontSize;
  style.align = alignment;
  style.baseline = baseline;
  style.bold = bold;
  if (outlineWidth > 0) {
    style.color = outlineColor;
    for (glm::vec2 d : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)})
      list.Text(text, d * outlineWidth, style);
  }
  // Comes after the outline copies so that the fill lies over them.
  style.color = color;
  list.Text(text, {0, 0}, style);
}

}  // namespace hh
