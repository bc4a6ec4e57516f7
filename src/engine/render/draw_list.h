#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/color.h"
#include "engine/render/path.h"

namespace hh {

class Picture;

// 2D affine map: x' = xx*x + xy*y + x0, y' = yx*x + yy*y + y0.
struct Affine2 {
  float xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;

  static Affine2 Translate(glm::vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 Scale(glm::vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 Rotate(float radians);  // counter-clockwise in y-up units
  // Translate * Rotate * Scale: how an object's transform places its local units.
  static Affine2 TRS(glm::vec2 t, float radians, glm::vec2 s);
  // An object's placement in the plane, from its world matrix.
  static Affine2 FromMatrix(const glm::mat4& m) {
    return {m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]};
  }

  // (*this) after `inner`: points go through `inner` first.
  Affine2 operator*(const Affine2& inner) const;
  glm::vec2 Apply(glm::vec2 p) const { return {xx * p.x + xy * p.y + x0, yx * p.x + yy * p.y + y0}; }
  glm::vec2 ApplyVector(glm::vec2 v) const { return {xx * v.x + xy * v.y, yx * v.x + yy * v.y}; }
  float Determinant() const { return xx * yy - xy * yx; }
  // Nothing drawn through it can be seen: a number past reason, or the plane squashed flat. The
  // rasteriser skips what such a transform holds, and whatever plans around it must agree.
  bool Degenerate() const;
  Affine2 Inverse() const;
};

enum class LineCap : uint8_t { Butt, Round, Square };
enum class LineJoin : uint8_t { Miter, Round, Bevel };
enum class FillRule : uint8_t { NonZero, EvenOdd };
enum class TextAlign : uint8_t { Left, Center, Right };
// Where the anchor sits vertically on the text.
enum class TextBaseline : uint8_t { Alphabetic, Top, Middle, Bottom };

// A solid colour, or a two-stop linear gradient from `from` (colour) to `to` (colour2).
struct Paint {
  Color color;
  bool gradient = false;
  glm::vec2 from{0}, to{0};
  Color color2;

  Paint() = default;
  Paint(Color c) : color(c) {}  // NOLINT: a colour is a paint
  static Paint Linear(glm::vec2 from, Color c0, glm::vec2 to, Color c1) {
    Paint p(c0);
    p.gradient = true;
    p.from = from;
    p.to = to;
    p.color2 = c1;
    return p;
  }
};

struct StrokeStyle {
  Paint paint;
  float width = 1;
  LineCap cap = LineCap::Round;
  LineJoin join = LineJoin::Round;
  // On/off lengths in the path's units; empty for a solid line. The offset slides the pattern
  // along the line (a scrolling rope).
  std::vector<float> dashes;
  float dashOffset = 0;
};

struct TextStyle {
  float size = 16;  // em height in current units
  Color color;
  TextAlign align = TextAlign::Left;
  TextBaseline baseline = TextBaseline::Alphabetic;
  bool bold = false;
  // The box the text must fit: it shrinks towards `minSize`, then ends in an ellipsis.
  // 0 for no limit.
  float maxWidth = 0;
  float maxHeight = 0;
  // Smallest size fitting may shrink to; 0 for kTextMinScale of `size`.
  float minSize = 0;
  // Breaks into lines at `maxWidth` instead of shrinking first.
  bool wrap = false;
};

// How far a label may shrink to fit before it is cut short.
inline constexpr float kTextMinScale = 0.6f;

// One frame's drawing, as plain data: the scene builder fills it, a rasteriser draws it.
//
// The root units are image pixels, origin at the top left, y down. Transforms and opacity nest
// as a stack; every Push has its Pop (an unbalanced list is closed off by the rasteriser). Text
// is always drawn upright on screen, whichever way y points in the current units: world and
// y-up screen drawings can place text like any other shape.
class DrawList {
 public:
  struct Command {
    enum class Kind : uint8_t {
      FillPath,
      StrokePath,
      FillCircle,
      StrokeCircle,
      FillRoundedRect,
      StrokeRoundedRect,
      Text,
      Picture,
      PushTransform,
      PopTransform,
      PushOpacity,
      PopOpacity,
      PushClipRect,
      PopClip,
    };
    Kind kind;
    int index = -1;  // into paths / texts / pictures, by kind
    int style = -1;  // into strokes / textStyles
    Paint paint;     // fills, and the tint of a picture (colour only)
    FillRule rule = FillRule::NonZero;
    glm::vec2 a{0};    // circle centre; rect min
    glm::vec2 b{0};    // rect size
    float radius = 0;  // circle radius; rect corner radius
    float opacity = 1;
    Affine2 transform;

    // Pushes a transform, an opacity group or a clip; or pops the innermost one.
    bool opens() const {
      return kind == Kind::PushTransform || kind == Kind::PushOpacity || kind == Kind::PushClipRect;
    }
    bool closes() const {
      return kind == Kind::PopTransform || kind == Kind::PopOpacity || kind == Kind::PopClip;
    }
  };

  void Clear();

  void FillPath(Path path, Paint paint, FillRule rule = FillRule::NonZero);
  void StrokePath(Path path, StrokeStyle style);
  void FillCircle(glm::vec2 center, float radius, Paint paint);
  void StrokeCircle(glm::vec2 center, float radius, StrokeStyle style);
  void FillRoundedRect(glm::vec2 min, glm::vec2 size, float radius, Paint paint);
  void StrokeRoundedRect(glm::vec2 min, glm::vec2 size, float radius, StrokeStyle style);
  // `anchor` is placed per the style's alignment and baseline.
  void Text(std::string text, glm::vec2 anchor, TextStyle style);
  // A registered picture in the current units (its own units scaled by the current transform),
  // every colour in it multiplied by `tint`. The picture is shared, not copied, so the
  // rasteriser can keep its built paths from frame to frame.
  void DrawPicture(std::shared_ptr<const Picture> picture, Color tint = Color::White());

  void PushTransform(const Affine2& t);  // applies inside the current one
  void PopTransform();
  void PushOpacity(float opacity);  // groups what follows; nested opacities multiply
  void PopOpacity();
  void PushClipRect(glm::vec2 min, glm::vec2 size);  // in current units
  void PopClip();

  // A digest of everything the list draws: equal lists give equal signatures, so a frame whose
  // signature matches the last one drawn need not be drawn again.
  uint64_t Signature() const;
  // Per command, a digest of what it draws (the path, style, text or picture it names rather than
  // their places in this list): a run of commands with the same digests as last frame's draws
  // the same pixels, given the same transforms around it.
  const std::vector<uint64_t>& CommandDigests() const;

  const std::vector<Command>& commands() const { return commands_; }
  const std::vector<Path>& paths() const { return paths_; }
  const std::vector<StrokeStyle>& strokes() const { return strokes_; }
  const std::vector<std::string>& texts() const { return texts_; }
  const std::vector<TextStyle>& textStyles() const { return textStyles_; }
  const std::vector<std::shared_ptr<const Picture>>& pictures() const { return pictures_; }

 private:
  std::vector<Command> commands_;
  std::vector<Path> paths_;
  std::vector<StrokeStyle> strokes_;
  std::vector<std::string> texts_;
  std::vector<TextStyle> textStyles_;
  std::vector<std::shared_ptr<const Picture>> pictures_;
  mutable std::vector<uint64_t> digests_;
};

}  // namespace hh
