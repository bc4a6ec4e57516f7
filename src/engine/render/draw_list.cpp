/*
 * Records a frame as a flat list of commands and computes digests that tell whether two frames
 * match. Each drawing call appends one command, moving bulky data such as paths, styles and
 * strings into side lists that the command points into by index. CommandDigests follows those
 * indexes back to hash the content itself, keeping its results until Clear, and Signature folds
 * them into one number. The affine maps at the top supply the transforms that commands carry.
 */
#include "engine/render/draw_list.h"

#include <cstring>

#include "engine/render/picture.h"

#include <cmath>

namespace hh {

Affine2 Affine2::Rotate(float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {c, s, -s, c, 0, 0};
}

// The product of the three matrices written out: a point is scaled, then turned, then moved, so
// the translation is not affected by the scale or the angle.
Affine2 Affine2::TRS(glm::vec2 t, float radians, glm::vec2 s) {
  float c = std::cos(radians), n = std::sin(radians);
  return {c * s.x, n * s.x, -n * s.y, c * s.y, t.x, t.y};
}

Affine2 Affine2::operator*(const Affine2& o) const {
  return {xx * o.xx + xy * o.yx, yx * o.xx + yy * o.yx,      xx * o.xy + xy * o.yy,
          yx * o.xy + yy * o.yy, xx * o.x0 + xy * o.y0 + x0, yx * o.x0 + yy * o.y0 + y0};
}

bool Affine2::Degenerate() const {
  // The numbers are tested first because a NaN determinant would compare false below and pass as
  // usable.
  for (float v : {xx, yx, xy, yy, x0, y0})
    if (!std::isfinite(v)) return true;
  return std::abs(Determinant()) < 1e-12f;
}

Affine2 Affine2::Inverse() const {
  float det = Determinant();
  // A map that cannot be inverted yields the identity. This test is narrower than Degenerate: a
  // tiny determinant that is not zero is still inverted here.
  if (det == 0 || !std::isfinite(det)) return {};
  float id = 1 / det;
  Affine2 r{yy * id, -yx * id, -xy * id, xx * id, 0, 0};
  // The linear part must be ready first, as the offset is the old one sent through it and negated.
  // Scale 2 with offset 10 inverts to scale 0.5 with offset -5.
  r.x0 = -(r.xx * x0 + r.xy * y0);
  r.y0 = -(r.yx * x0 + r.yy * y0);
  return r;
}

// The digests must go with the commands: CommandDigests takes their count as the number of
// commands already hashed, so leftovers would be returned for new commands.
void DrawList::Clear() {
  commands_.clear();
  paths_.clear();
  strokes_.clear();
  texts_.clear();
  textStyles_.clear();
  pictures_.clear();
  digests_.clear();
}

void DrawList::FillPath(Path path, Paint paint, FillRule rule) {
  Command c{Command::Kind::FillPath};
  // The index is the list's size before the push, which is the slot the path is about to take.
  c.index = int(paths_.size());
  c.paint = std::move(paint);
  c.rule = rule;
  paths_.push_back(std::move(path));
  commands_.push_back(std::move(c));
}

// The colour travels inside the style, so the command's own paint keeps its default.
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
  // For text the style index points into the text styles, not the strokes; readers must check the
  // kind before following it.
  c.style = int(textStyles_.size());
  texts_.push_back(std::move(text));
  textStyles_.push_back(style);
  commands_.push_back(std::move(c));
}

void DrawList::DrawPicture(std::shared_ptr<const Picture> picture, Color tint) {
  // A null picture adds no command at all, so the pictures stored here are never null.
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

// Pops are recorded without checking for a matching push.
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

namespace hh {

namespace {

// FNV-1a over 32-bit words: fast, and more than enough to tell two frames apart.
class Digest {
 public:
  // Each step depends on the result so far, so the same words in another order give a different
  // value.
  void Word(uint32_t w) { h_ = (h_ ^ w) * 0x100000001b3ull; }
  void Float(float f) {
    uint32_t w;
    // Hashes the bit pattern, not the numeric value: 0 and -0 count as different, which at worst
    // causes a needless redraw.
    std::memcpy(&w, &f, sizeof w);
    Word(w);
  }
  void Vec(glm::vec2 v) {
    Float(v.x);
    Float(v.y);
  }
  void Colour(const Color& c) {
    Float(c.r);
    Float(c.g);
    Float(c.b);
    Float(c.a);
  }
  void Paint(const hh::Paint& p) {
    Colour(p.color);
    Word(p.gradient);
    // A solid paint ignores its gradient fields, so they are left out and cannot make
    // equal-looking paints differ. The flag is hashed either way.
    if (!p.gradient) return;
    Vec(p.from);
    Vec(p.to);
    Colour(p.color2);
  }
  void Bytes(const std::string& s) {
    // The length goes first so that the end of the string is marked off from whatever is hashed
    // after it.
    Word(uint32_t(s.size()));
    for (unsigned char c : s) Word(c);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace

const std::vector<uint64_t>& DrawList::CommandDigests() const {
  // Lists only grow between clears, so the digests already taken stay true.
  for (size_t i = digests_.size(); i < commands_.size(); ++i) {
    // Fields that a kind does not use hold their defaults and hash alike. The index and style
    // numbers are left out on purpose: an earlier insertion shifts them without changing what this
    // command draws.
    const Command& c = commands_[i];
    Digest d;
    d.Word(uint32_t(c.kind));
    d.Paint(c.paint);
    d.Word(uint32_t(c.rule));
    d.Vec(c.a);
    d.Vec(c.b);
    d.Float(c.radius);
    d.Float(c.opacity);
    for (float f :
         {c.transform.xx, c.transform.yx, c.transform.xy, c.transform.yy, c.transform.x0, c.transform.y0})
      d.Float(f);
    using K = Command::Kind;
    if (c.kind == K::FillPath || c.kind == K::StrokePath) {
      const Path& p = paths_[size_t(c.index)];
      d.Word(uint32_t(p.verbs().size()));
      for (auto v : p.verbs()) d.Word(uint32_t(v));
      for (glm::vec2 q : p.points()) d.Vec(q);
    }
    // Text is excluded because its style number would pick an unrelated stroke, or run past the
    // end of the list.
    if (c.style >= 0 && c.kind != K::Text) {
      const StrokeStyle& s = strokes_[size_t(c.style)];
      d.Paint(s.paint);
      d.Float(s.width);
      d.Word(uint32_t(s.cap) << 8 | uint32_t(s.join));
      d.Word(uint32_t(s.dashes.size()));
      for (float f : s.dashes) d.Float(f);
      d.Float(s.dashOffset);
    }
    if (c.kind == K::Text) {
      d.Bytes(texts_[size_t(c.index)]);
      const TextStyle& t = textStyles_[size_t(c.style)];
      d.Float(t.size);
      d.Colour(t.color);
      // Each value gets its own bits so that none overlap: centred, middle, bold text without
      // wrapping gives 1 << 16 | 2 << 8 | 1 << 1 | 0 = 66050.
      d.Word(uint32_t(t.align) << 16 | uint32_t(t.baseline) << 8 | uint32_t(t.bold) << 1 | uint32_t(t.wrap));
      d.Float(t.maxWidth);
      d.Float(t.maxHeight);
      d.Float(t.minSize);
    }
    if (c.kind == K::Picture) {
      // Pictures never change once registered: their identity stands for their content.
      const auto& p = pictures_[size_t(c.index)];
      const uint64_t id = p ? p->id() : 0;
      // Word takes 32 bits, so the id goes in as two halves; the low one alone would confuse ids
      // that differ only higher up.
      d.Word(uint32_t(id));
      d.Word(uint32_t(id >> 32));
    }
    digests_.push_back(d.value());
  }
  return digests_;
}

// Hashes the command digests in order, so swapping two different commands changes the result.
// Commands hashed by an earlier call are not hashed again, and an empty list returns the starting
// value.
uint64_t DrawList::Signature() const {
  Digest d;
  for (uint64_t h : CommandDigests()) {
    d.Word(uint32_t(h));
    d.Word(uint32_t(h >> 32));
  }
  return d.value();
}

}  // namespace hh
