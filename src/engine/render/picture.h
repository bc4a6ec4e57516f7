#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/path.h"
#include "engine/render/svg_image.h"

namespace hh {

// A named, reusable vector drawing in its own local units, y up (like the world: one unit is one
// world unit when a sprite draws it at natural size). Built once, shared read-only after it is
// registered, so a rasteriser may keep the paths it built from it.
class Picture {
 public:
  struct Shape {
    Path path;
    std::optional<Paint> fill;
    FillRule rule = FillRule::NonZero;
    std::optional<StrokeStyle> stroke;  // drawn over the fill
    // A text shape has no path: its text sits at `anchor`.
    std::string text;
    glm::vec2 anchor{0};
    TextStyle textStyle;
  };

  explicit Picture(std::string name = {});
  // A copy is a new picture with an id of its own, so caches never mistake one for the other.
  Picture(const Picture& other);
  Picture& operator=(const Picture& other);
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;

  Picture& Fill(Path path, Paint paint, FillRule rule = FillRule::NonZero);
  Picture& Stroke(Path path, StrokeStyle style);
  Picture& FillAndStroke(Path path, Paint fill, StrokeStyle stroke);
  Picture& Text(std::string text, glm::vec2 anchor, TextStyle style);
  // Everything of `other`, mapped by `t` (pictures built from parts); not an SVG picture's file.
  Picture& Append(const Picture& other, const Affine2& t = {});

  // A picture drawn from an SVG file (its shapes stay empty; the file's view box is its frame).
  static Picture FromSvg(std::string name, std::shared_ptr<const SvgImage> svg);
  // Null for a picture of shapes.
  const SvgImage* svg() const { return svg_.get(); }

  const std::string& name() const { return name_; }
  const std::vector<Shape>& shapes() const { return shapes_; }
  // Bounds of the path points (control points included, strokes not widened); zero when empty.
  // An SVG picture's bounds are its view box, read from the file on first ask.
  glm::vec2 boundsMin() const { return svg_ ? svg_->boundsMin() : min_; }
  glm::vec2 boundsMax() const { return svg_ ? svg_->boundsMax() : max_; }
  glm::vec2 size() const { return boundsMax() - boundsMin(); }
  // Unique per picture made in this run; rasterisers key caches on it. Change a picture only
  // before it is first drawn: after that, make a new one.
  uint64_t id() const { return id_; }

 private:
  void Grow(const Path& path);

  std::string name_;
  std::vector<Shape> shapes_;
  glm::vec2 min_{0}, max_{0};
  bool hasBounds_ = false;
  uint64_t id_;
  std::shared_ptr<const SvgImage> svg_;
};

}  // namespace hh
