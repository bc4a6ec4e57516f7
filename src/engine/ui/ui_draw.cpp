/*
 * Draws the interface: pictures, labels and the pass that walks the canvases. Each frame's path
 * starts in DrawScreen, which hands over to DrawUserInterface; that lays the canvases out, flips
 * to y up and calls Draw on each graphic still visible after its effective alpha is worked out.
 * Image and Text then push their object's matrix and draw in their own rectangle's units. Every
 * transform or clip pushed is popped before the function returns, so a new early return belongs
 * before the first push or must undo it.
 */
#include "engine/ui/ui_draw.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/render/picture_registry.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace hh {
namespace {

Color ToColor(glm::vec4 c, float alpha) {
  return {c.r, c.g, c.b, c.a * alpha};
}

}  // namespace

// An empty sprite, or one that yields no picture or a picture without area, draws as a rounded box
// in the image's colour; only that box uses cornerRadius and the outline.
void Image::Draw(DrawList& list, float alpha) const {
  auto* rt = rectTransform();
  if (!rt || alpha <= 0) return;
  const Rect r = rt->rect();
  if (r.size.x <= 0 || r.size.y <= 0) return;
  list.PushTransform(Affine2::FromMatrix(gameObject()->localToWorldMatrix()));
  const bool clipped = type == Type::Filled && fillAmount < 1;
  if (clipped) {
    const float f = std::clamp(fillAmount, 0.0f, 1.0f);
    // The clip grows from the rectangle's min corner, so with y up a vertical fill rises from the
    // bottom and the other kind runs from the left: 0.25 of a 200 wide bar shows its first 50
    // units.
    if (fillMethod == FillMethod::Vertical)
      list.PushClipRect(r.min, {r.size.x, r.size.y * f});
    else
      list.PushClipRect(r.min, {r.size.x * f, r.size.y});
  }
  const auto& picture = sprite.empty() ? nullptr : picture_.Get(sprite);
  if (picture && picture->size().x > 0 && picture->size().y > 0) {
    glm::vec2 scale = r.size / picture->size();
    // The smaller factor fits the whole picture inside: a 2 by 1 picture in a 100 by 100 rectangle
    // has factors 50 and 100, takes 50 for both and draws 100 by 50, centred.
    if (preserveAspect) scale = glm::vec2(std::min(scale.x, scale.y));
    const glm::vec2 drawn = picture->size() * scale;
    // Picture bounds need not start at zero, so the scaled boundsMin is taken off to bring the
    // art's own corner to the corner of the centred box.
    const glm::vec2 origin = r.center() - drawn * 0.5f - picture->boundsMin() * scale;
    list.PushTransform(Affine2::TRS(origin, 0, scale));
    list.DrawPicture(picture, ToColor(color, alpha));
    list.PopTransform();
  } else {
    list.FillRoundedRect(r.min, r.size, cornerRadius, ToColor(color, alpha));
    if (outlineWidth > 0 && outlineColor.a > 0) {
      StrokeStyle s;
      s.paint = ToColor(outlineColor, alpha);
      s.width = outlineWidth;
      list.StrokeRoundedRect(r.min, r.size, cornerRadius, s);
    }
  }
  if (clipped) list.PopClip();
  list.PopTransform();
}

TextStyle Text::Style() const {
  TextStyle style;
  style.size = fontSize;
  style.bold = bold;
  style.baseline = TextBaseline::Middle;
  style.minSize = minFontSize;
  style.wrap = wrap;
  style.align = alignment == Align::Left    ? TextAlign::Left
                : alignment == Align::Right ? TextAlign::Right
                                            : TextAlign::Center;
  // Without a rectangle the size limits stay at the defaults of TextStyle.
  if (auto* rt = rectTransform()) {
    const Rect r = rt->rect();
    style.maxWidth = r.size.x;
    style.maxHeight = r.size.y;
  }
  return style;
}

void Text::Draw(DrawList& list, float alpha) const {
  auto* rt = rectTransform();
  if (!rt || alpha <= 0 || text.empty()) return;
  const Rect r = rt->rect();
  list.PushTransform(Affine2::FromMatrix(gameObject()->localToWorldMatrix()));
  TextStyle style = Style();
  // The anchor has to agree with the alignment in the style: the left edge for Left, the right
  // edge for Right, the middle otherwise. Its y stays at the centre because the baseline is
  // Middle.
  glm::vec2 anchor = r.center();
  if (alignment == Align::Left) anchor.x = r.min.x;
  if (alignment == Align::Right) anchor.x = r.max().x;
  if (outlineWidth > 0 && outlineColor.a > 0) {
    // A soft outline: the text drawn around itself, then on top.
    TextStyle back = style;
    back.color = ToColor(outlineColor, alpha);
    // The diagonals use 0.7, close to 1/√2, so all eight copies sit about one outlineWidth away
    // and the ring looks round.
    const glm::vec2 offsets[] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                 {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
    for (glm::vec2 o : offsets) list.Text(text, anchor + o * outlineWidth, back);
  }
  style.color = ToColor(color, alpha);
  list.Text(text, anchor, style);
  list.PopTransform();
}

void DrawUserInterface(DrawList& list, float screenHeight) {
  // One walk of the world finds the canvases, to lay out and then to draw: laying out moves
  // rectangles, never what is active.
  const std::vector<Canvas*> canvases = Canvas::All();
  // Layout has to come before the walk below, as the graphics read their rectangles while drawing.
  Canvas::LayoutAll(canvases);
  // Canvas space is screen pixels with y up; the list's root is y down.
  list.PushTransform({1, 0, 0, -1, 0, screenHeight});
  // Maps y to screenHeight - y: on a screen 1000 tall, a point at y 100 lands at 900.
  EventSystem::ForEachGraphic(canvases, [&](Graphic& g) {
    const float alpha = g.EffectiveAlpha();
    if (alpha > 0.001f) g.Draw(list, alpha);
  });
  list.PopTransform();
}

}  // namespace hh

namespace hh {

void InterfaceLayer::DrawScreen(DrawList& list, glm::vec2 screen) {
  list.PushTransform(CameraView::ScreenToImage(int(screen.y)));
  DrawUserInterface(list, screen.y);
  list.PopTransform();
}

}  // namespace hh
