/*
 * Works out which pixels a run of draw commands could touch, without drawing it. InkBounds follows
 * the nested groups with a stack of transforms and feeds each visible shape to Bounds, which maps
 * it to the image and merges it into one box. The result leans towards too large: clips are
 * ignored, and strokes and anti-aliasing add a margin. When a shape's extent can't be told, there
 * is no box at all, which differs from an empty box, meaning nothing shows.
 */
#include "engine/render/ink_bounds.h"

#include <algorithm>
#include <cmath>

#include "engine/render/picture.h"

namespace hh {

PixelBox PixelBox::United(const PixelBox& o) const {
  // An empty box adds nothing, so its coordinates must not stretch the other one.
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::Clipped(int width, int height) const {
  // A box wholly outside comes out with crossed edges: x from 120 to 130 in a width of 100 becomes
  // 120 to 100, and is returned as the default box.
  PixelBox b{std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
  return b.empty() ? PixelBox{} : b;
}

namespace {

using Kind = DrawList::Command::Kind;

// Beyond what anti-aliasing can reach, in pixels.
constexpr float kAntiAlias = 2;
// Cairo's default miter limit lets a sharp join reach this many half-widths past its point.
constexpr float kMiterReach = 10;
// Past this a box means nothing (and would overflow an int).
constexpr float kFar = 1e6f;


class Bounds {
 public:
  // A local box [lo, hi] grown by `margin` local units on every side, through `t`.
  bool Add(const Affine2& t, glm::vec2 lo, glm::vec2 hi, float margin) {
    // One infinite or NaN term makes the whole sum non-finite, so a single test covers all five
    // numbers.
    if (!std::isfinite(lo.x + lo.y + hi.x + hi.y + margin)) return false;
    // Starts inside out so the first corner sets both ends. All four corners are mapped because a
    // rotation can make any of them the extreme one.
    glm::vec2 dmin{kFar}, dmax{-kFar};
    for (glm::vec2 p : {lo, hi, glm::vec2{lo.x, hi.y}, glm::vec2{hi.x, lo.y}}) {
      glm::vec2 q = t.Apply(p);
      dmin = glm::min(dmin, q);
      dmax = glm::max(dmax, q);
    }
    // A disc of radius `margin` maps to a box this wide.
    const glm::vec2 grow = margin * glm::vec2{std::hypot(t.xx, t.xy), std::hypot(t.yx, t.yy)} + kAntiAlias;
    dmin -= grow;
    dmax += grow;
    if (!std::isfinite(dmin.x + dmin.y + dmax.x + dmax.y) || dmin.x < -kFar || dmin.y < -kFar ||
        dmax.x > kFar || dmax.y > kFar)
      return false;
    // Rounds outwards so partly covered pixels count. Under the identity, a box from 10 to 20 with
    // margin 3 grows by 5 and covers 5 to 25.
    box_ = box_.United(
        {int(std::floor(dmin.x)), int(std::floor(dmin.y)), int(std::ceil(dmax.x)), int(std::ceil(dmax.y))});
    return true;
  }

  bool AddPath(const Affine2& t, const Path& path, float margin) {
    // A path without points draws nothing, which is a known result, so it succeeds and leaves the
    // box alone.
    if (path.points().empty()) return true;
    glm::vec2 lo{kFar}, hi{-kFar};
    for (glm::vec2 p : path.points()) {  // control points hold the curves
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    return Add(t, lo, hi, margin);
  }

  bool AddPicture(const Affine2& t, const Picture& picture) {
    if (const SvgImage* svg = picture.svg()) return svg->blank() || Add(t, svg->inkMin(), svg->inkMax(), 0);
    float reach = 0;
    for (const Picture::Shape& s : picture.shapes()) {
      // Text has no extent known here, so one shape with text makes the whole picture unknown.
      if (!s.text.empty()) return false;
      // The widest stroke's reach is applied to the picture's overall bounds, which covers the
      // narrower ones too.
      if (s.stroke) reach = std::max(reach, StrokeReach(*s.stroke));
    }
    if (picture.shapes().empty()) return true;
    return Add(t, picture.boundsMin(), picture.boundsMax(), reach);
  }

  const PixelBox& box() const { return box_; }

 private:
  PixelBox box_;
};

}  // namespace

float StrokeReach(const StrokeStyle& s) {
  const float half = std::abs(s.width) / 2;
  // A width of 4 reaches 20 with miter joins, 3 with square caps and 2 otherwise. A square cap's
  // corner lies about 1.42 half-widths from the line's end, so 1.5 covers it, and the miter reach
  // exceeds both.
  return half * (s.join == LineJoin::Miter ? kMiterReach : s.cap == LineCap::Square ? 1.5f : 1.0f);
}

std::optional<PixelBox> InkBounds(const DrawList& list, size_t first, size_t last,
                                  const std::vector<Affine2>& open) {
  // The transform in force at each open group; nullopt where nothing inside can show.
  std::vector<std::optional<Affine2>> stack;
  // The groups already open before the run are multiplied outermost first, so each stack entry
  // holds the full map to image pixels and a pop needs no inverse.
  Affine2 t;
  for (const Affine2& o : open) {
    t = t * o;
    stack.push_back(t);
  }
  auto current = [&]() -> std::optional<Affine2> {
    return stack.empty() ? std::optional<Affine2>(Affine2{}) : stack.back();
  };
  Bounds bounds;
  const auto& cmds = list.commands();
  last = std::min(last, cmds.size());
  for (size_t i = first; i < last; ++i) {
    const DrawList::Command& c = cmds[i];
    const std::optional<Affine2> at = current();
    switch (c.kind) {
      case Kind::PushTransform:
        // A hidden group still pushes an entry, so its pop matches, and groups nested in it
        // inherit the nullopt.
        stack.push_back(at && !c.transform.Degenerate() ? std::optional<Affine2>(*at * c.transform)
                                                        : std::nullopt);
        continue;
      case Kind::PushOpacity:
        stack.push_back(c.opacity > 0.002f ? at : std::nullopt);
        continue;
      case Kind::PushClipRect:  // a clip only ever takes away
        stack.push_back(at);
        continue;
      case Kind::PopTransform:
      case Kind::PopOpacity:
      case Kind::PopClip:
        // A pop with nothing open is ignored, which leaves the identity in force.
        if (!stack.empty()) stack.pop_back();
        continue;
      default:
        break;
    }
    if (!at) continue;
    bool known = true;
    switch (c.kind) {
      case Kind::FillPath:
        known = bounds.AddPath(*at, list.paths()[size_t(c.index)], 0);
        break;
      case Kind::StrokePath:
        known = bounds.AddPath(*at, list.paths()[size_t(c.index)], StrokeReach(list.strokes()[size_t(c.style)]));
        break;
      case Kind::FillCircle:
        known = bounds.Add(*at, c.a - c.radius, c.a + c.radius, 0);
        break;
      case Kind::StrokeCircle:
        known = bounds.Add(*at, c.a - c.radius, c.a + c.radius, StrokeReach(list.strokes()[size_t(c.style)]));
        break;
      case Kind::FillRoundedRect:
      case Kind::StrokeRoundedRect: {
        const float reach = c.kind == Kind::StrokeRoundedRect ? StrokeReach(list.strokes()[size_t(c.style)]) : 0;
        // A negative size puts the second corner before the first; min and max put them back in
        // order.
        known = bounds.Add(*at, glm::min(c.a, c.a + c.b), glm::max(c.a, c.a + c.b), reach);
        break;
      }
      case Kind::Picture:
        known = bounds.AddPicture(*at, *list.pictures()[size_t(c.index)]);
        break;
      default:  // text
        known = false;
        break;
    }
    // One shape of unknown extent could reach anywhere, so a box of the remaining shapes would be
    // too small to rely on.
    if (!known) return std::nullopt;
  }
  return bounds.box();
}

}  // namespace hh
