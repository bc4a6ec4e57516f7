/*
 * Collects shapes into a vector drawing, widening one bounding box as paths go in, or wraps an SVG
 * file whose own bounds then replace that box. Each id comes from a shared counter and follows the
 * content: a copy takes a fresh one, a move carries it along, so a cache keyed on it can tell
 * drawings apart.
 */
#include "engine/render/picture.h"

#include <atomic>
#include <cmath>

namespace hh {

namespace {
std::atomic<uint64_t> nextPictureId{1};

// p must advance by exactly the points each verb owns, or later verbs read the wrong ones. Mapping
// a cubic's control points maps its whole curve, since the transform is affine.
Path Mapped(const Path& path, const Affine2& t) {
  Path out;
  size_t p = 0;
  const auto& pts = path.points();
  for (Path::Verb v : path.verbs()) {
    switch (v) {
      case Path::Verb::MoveTo:
        out.MoveTo(t.Apply(pts[p++]));
        break;
      case Path::Verb::LineTo:
        out.LineTo(t.Apply(pts[p++]));
        break;
      case Path::Verb::CubicTo:
        out.CubicTo(t.Apply(pts[p]), t.Apply(pts[p + 1]), t.Apply(pts[p + 2]));
        p += 3;
        break;
      case Path::Verb::Close:
        out.Close();
        break;
    }
  }
  return out;
}
}  // namespace

Picture::Picture(std::string name) : name_(std::move(name)), id_(nextPictureId++) {}

Picture::Picture(const Picture& o)
    : name_(o.name_),
      shapes_(o.shapes_),
      min_(o.min_),
      max_(o.max_),
      hasBounds_(o.hasBounds_),
      id_(nextPictureId++),
      svg_(o.svg_) {}

Picture& Picture::operator=(const Picture& o) {
  if (this == &o) return *this;
  name_ = o.name_;
  shapes_ = o.shapes_;
  min_ = o.min_;
  max_ = o.max_;
  hasBounds_ = o.hasBounds_;
  id_ = nextPictureId++;
  svg_ = o.svg_;
  return *this;
}

Picture::Picture(Picture&& o) noexcept
    : name_(std::move(o.name_)),
      shapes_(std::move(o.shapes_)),
      min_(o.min_),
      max_(o.max_),
      hasBounds_(o.hasBounds_),
      id_(o.id_),
      svg_(std::move(o.svg_)) {
  // The old id left with the shapes, so the source needs another in case it is filled and drawn
  // again.
  o.id_ = nextPictureId++;
}

Picture& Picture::operator=(Picture&& o) noexcept {
  if (this == &o) return *this;
  name_ = std::move(o.name_);
  shapes_ = std::move(o.shapes_);
  min_ = o.min_;
  max_ = o.max_;
  hasBounds_ = o.hasBounds_;
  id_ = o.id_;
  svg_ = std::move(o.svg_);
  o.id_ = nextPictureId++;
  return *this;
}

Picture Picture::FromSvg(std::string name, std::shared_ptr<const SvgImage> svg) {
  Picture p(std::move(name));
  p.svg_ = std::move(svg);
  return p;
}

Picture& Picture::Fill(Path path, Paint paint, FillRule rule) {
  Grow(path);
  Shape s;
  s.path = std::move(path);
  s.fill = std::move(paint);
  s.rule = rule;
  shapes_.push_back(std::move(s));
  return *this;
}

Picture& Picture::Stroke(Path path, StrokeStyle style) {
  Grow(path);
  Shape s;
  s.path = std::move(path);
  s.stroke = std::move(style);
  shapes_.push_back(std::move(s));
  return *this;
}

Picture& Picture::FillAndStroke(Path path, Paint fill, StrokeStyle stroke) {
  Grow(path);
  Shape s;
  s.path = std::move(path);
  s.fill = std::move(fill);
  s.stroke = std::move(stroke);
  shapes_.push_back(std::move(s));
  return *this;
}

Picture& Picture::Text(std::string text, glm::vec2 anchor, TextStyle style) {
  // The bounds stay as they were, so a picture of text alone has zero size.
  Shape s;
  s.text = std::move(text);
  s.anchor = anchor;
  s.textStyle = style;
  shapes_.push_back(std::move(s));
  return *this;
}

Picture& Picture::Append(const Picture& other, const Affine2& t) {
  // Widths and text sizes take the root of the area factor: stretching by 2 and 8 gives
  // determinant 16 and scale 4, so a stroke 0.5 wide becomes 2. A mirroring transform has a
  // negative determinant, hence the absolute value.
  float scale = std::sqrt(std::abs(t.Determinant()));
  for (const Shape& src : other.shapes_) {
    Shape s = src;
    s.path = Mapped(src.path, t);
    s.anchor = t.Apply(src.anchor);
    s.textStyle.size *= scale;
    if (s.stroke) s.stroke->width *= scale;
    for (Paint* p : {s.fill ? &*s.fill : nullptr, s.stroke ? &s.stroke->paint : nullptr}) {
      if (p && p->gradient) {
        p->from = t.Apply(p->from);
        p->to = t.Apply(p->to);
      }
    }
    Grow(s.path);
    shapes_.push_back(std::move(s));
  }
  return *this;
}

void Picture::Grow(const Path& path) {
  for (glm::vec2 p : path.points()) {
    // The first point seeds both corners; otherwise the box would also take in the origin.
    if (!hasBounds_) {
      min_ = max_ = p;
      hasBounds_ = true;
    }
    min_ = glm::min(min_, p);
    max_ = glm::max(max_, p);
  }
}

}  // namespace hh
