#include "engine/render/draw_list.h"

#include <cmath>

namespace hh {

Affine2 Affine2::Rotate(float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c, s, -s, c, 0, 0};
}

Affine2 Affine2::TRS(glm::vec2 t, float radians, glm::vec2 s) {
  float c = std::cos(radians), n = std::sin(radians);
  return {c * s.x, n * s.x, -n * s.y, c * s.y, t.x, t.y};
}

Affine2 Affine2::operator*(const Affine2& o) const {
  return {xx * o.xx + xy * o.yx, yx * o.xx + yy * o.yx,      xx * o.xy + xy * o.yy,
          yx * o.xy + yy * o.yy, xx * o.x0 + xy * o.y0 + x0, yx * o.x0 + yy * o.y0 + y0};
}

Affine2 Affine2::Inverse() const {
  float det = Determinant();
  if (det == 0 || !std::isfinite(det)) return {};
  float id = 1 / det;
  Affine2 r{yy * id, -yx * id, -xy * id, xx * id, 0, 0};
  r.x0 = -(r.xx * x0 + r.xy * y0);
  r.y0 = -(r.yx * x0 + r.yy * y0);
  return r;
}

void DrawList::Clear() {
  commands_.clear();
  paths_.clear();
  strokes_.clear();
  texts_.clear();
  textStyles_.clear();
  pictures_.clear();
}

void DrawList::FillPath(Path path, Paint paint, FillRule rule) {
  Command c{Command::Kind::FillPath};
  c.index = int(paths_.size());
  c.paint = std::move(paint);
  c.rule = rule;
  paths_.push_back(std::move(path));
  commands_.push_back(std::move(c));
}

void DrawList::StrokePath(Path path, StrokeStyle style) {
  Command c{Command::Kind::StrokePath};
  c.index = int(paths_.size());
  c.style = int(strokes_.size());
  paths_.push_back(std::move(path));
  strokes_.push_back(std::move(style));
  commands_.push_back(std::move(c));
}

void DrawList::FillCircle(glm::vec2 center, float radius, Paint paint) {
  Command c{Command::Kind::FillCircle};
  c.a = center;
  c.radius = radius;
  c.paint = std::move(paint);
  commands_.push_back(std::move(c));
}

void DrawList::StrokeCircle(glm::vec2 center, float radius, StrokeStyle style) {
  Command c{Command::Kind::StrokeCircle};
  c.a = center;
  c.radius = radius;
  c.style = int(strokes_.size());
  strokes_.push_back(std::move(style));
  commands_.push_back(std::move(c));
}

void DrawList::FillRoundedRect(glm::vec2 min, glm::vec2 size, float radius, Paint paint) {
  Command c{Command::Kind::FillRoundedRect};
  c.a = min;
  c.b = size;
  c.radius = radius;
  c.paint = std::move(paint);
  commands_.push_back(std::move(c));
}

void DrawList::StrokeRoundedRect(glm::vec2 min, glm::vec2 size, float radius, StrokeStyle style) {
  Command c{Command::Kind::StrokeRoundedRect};
  c.a = min;
  c.b = size;
  c.radius = radius;
  c.style = int(strokes_.size());
  strokes_.push_back(std::move(style));
  commands_.push_back(std::move(c));
}

void DrawList::Text(std::string text, glm::vec2 anchor, TextStyle style) {
  Command c{Command::Kind::Text};
  c.a = anchor;
  c.index = int(texts_.size());
  c.style = int(textStyles_.size());
  texts_.push_back(std::move(text));
  textStyles_.push_back(style);
  commands_.push_back(std::move(c));
}

void DrawList::DrawPicture(std::shared_ptr<const Picture> picture, Color tint) {
  if (!picture) return;
  Command c{Command::Kind::Picture};
  c.index = int(pictures_.size());
  c.paint = Paint(tint);
  pictures_.push_back(std::move(picture));
  commands_.push_back(std::move(c));
}

void DrawList::PushTransform(const Affine2& t) {
  Command c{Command::Kind::PushTransform};
  c.transform = t;
  commands_.push_back(std::move(c));
}

void DrawList::PopTransform() {
  commands_.push_back(Command{Command::Kind::PopTransform});
}

void DrawList::PushOpacity(float opacity) {
  Command c{Command::Kind::PushOpacity};
  c.opacity = opacity;
  commands_.push_back(std::move(c));
}

void DrawList::PopOpacity() {
  commands_.push_back(Command{Command::Kind::PopOpacity});
}

void DrawList::PushClipRect(glm::vec2 min, glm::vec2 size) {
  Command c{Command::Kind::PushClipRect};
  c.a = min;
  c.b = size;
  commands_.push_back(std::move(c));
}

void DrawList::PopClip() {
  commands_.push_back(Command{Command::Kind::PopClip});
}

}  // namespace hh
