#include "engine/render/cairo_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <unordered_map>

#include <cairo.h>

#include "engine/base/log.h"
#include "engine/render/frame_builder.h"
#include "engine/render/ink_bounds.h"
#include "engine/render/layer_plan.h"
#include "engine/render/picture.h"
#include "engine/render/sprite_blend.h"
#include "engine/render/sprite_cache.h"
#include "engine/render/svg_image.h"
#include "engine/render/text_draw.h"
#include "engine/scene/world.h"

namespace hh {

namespace {

constexpr double kTau = 2 * std::numbers::pi;
// Clear pixels round a sprite's ink, for anti-aliasing and the filter that places it.
constexpr int kSpritePad = 2;
// A sprite wider or taller than this is drawn directly.
constexpr float kSpriteSide = 2048;

// The SVG pictures of `list` not loaded yet, loaded together: a frame that brings new art (the
// first, a level's) waits for its slowest file rather than for all of them one after another.
void LoadNewArt(const DrawList& list) {
  std::vector<const SvgImage*> fresh;
  for (const auto& picture : list.pictures())
    if (const SvgImage* svg = picture ? picture->svg() : nullptr; svg && !svg->loaded()) fresh.push_back(svg);
  if (!fresh.empty()) SvgImage::LoadAll(fresh);
}

// One NaN or infinite coordinate rejects the whole path, and the callers then leave that shape
// out.
bool FinitePath(const Path& path) {
  for (glm::vec2 p : path.points())
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

// Points lie in one flat array, so i must advance by just what each verb uses: one for a move or
// line, three for a curve, none for a close. The caller starts the new path.
void AddPath(cairo_t* cr, const Path& path) {
  const auto& pts = path.points();
  size_t i = 0;
  for (Path::Verb v : path.verbs()) {
    switch (v) {
      case Path::Verb::MoveTo:
        cairo_move_to(cr, pts[i].x, pts[i].y);
        i += 1;
        break;
      case Path::Verb::LineTo:
        cairo_line_to(cr, pts[i].x, pts[i].y);
        i += 1;
        break;
      case Path::Verb::CubicTo:
        cairo_curve_to(cr, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
        i += 3;
        break;
      case Path::Verb::Close:
        cairo_close_path(cr);
        break;
    }
  }
}

void AddRoundedRect(cairo_t* cr, glm::vec2 min, glm::vec2 size, float radius) {
  double x = min.x, y = min.y, w = size.x, h = size.y;
  // The radius stops at half the shorter side, where the corners meet: a 10 by 4 box with radius 5
  // gets 2.
  double r = std::clamp(double(radius), 0.0, std::min(std::abs(w), std::abs(h)) / 2);
  // A negative size is turned around to the same area: x = 10, w = -4 becomes x = 6, w = 4.
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  if (r <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  // Without a fresh sub-path, the first arc would be joined by a line to whatever point came
  // before. The lines between the four arcs do come from that joining and form the straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kTau / 4, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kTau / 4);
  cairo_arc(cr, x + r, y + h - r, r, kTau / 4, kTau / 2);
  cairo_arc(cr, x + r, y + r, r, kTau / 2, 3 * kTau / 4);
  cairo_close_path(cr);
}

// Sources are set per shape; gradients are rare, so made on demand.
void SetPaint(cairo_t* cr, const Paint& paint, const Color& tint) {
  Color c = paint.color * tint;
  if (!paint.gradient) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    return;
  }
  Color c2 = paint.color2 * tint;
  // Cairo fixes the gradient's points to the transform in force when the source is set, so this
  // must run after the shape's transforms are pushed.
  cairo_pattern_t* p = cairo_pattern_create_linear(paint.from.x, paint.from.y, paint.to.x, paint.to.y);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(p, 1, c2.r, c2.g, c2.b, c2.a);
  cairo_set_source(cr, p);
  // The context holds its own reference by now; this gives up ours.
  cairo_pattern_destroy(p);
}

void SetStroke(cairo_t* cr, const StrokeStyle& s, const Color& tint) {
  SetPaint(cr, s.paint, tint);
  cairo_set_line_width(cr, s.width);
  cairo_set_line_cap(cr, s.cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                         : s.cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                    : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, s.join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                          : s.join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                      : CAIRO_LINE_JOIN_MITER);
  bool dashed = !s.dashes.empty();
  double total = 0;
  std::vector<double> d;
  if (dashed) {
    for (float v : s.dashes) {
      // Cairo puts the context into an error state for a negative dash or for dashes that are all
      // zero. Bad entries become 0 rather than vanish, so the on and off lengths keep their
      // places, and a total of 0 falls back to a solid line.
      double x = std::isfinite(v) && v > 0 ? v : 0;
      d.push_back(x);
      total += x;
    }
  }
  // Dashes stay set on the context, so a solid stroke has to reset them or it would inherit those
  // of the stroke before.
  if (dashed && total > 0)
    cairo_set_dash(cr, d.data(), int(d.size()), std::isfinite(s.dashOffset) ? s.dashOffset : 0);
  else
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Fills the current path with the command's paint, or strokes it with its style.
void FillOrStroke(cairo_t* cr, const DrawList& list, const DrawList::Command& c, bool fill) {
  if (fill) {
    SetPaint(cr, c.paint, Color::White());
    cairo_fill(cr);
  } else {
    SetStroke(cr, list.strokes()[size_t(c.style)], Color::White());
    cairo_stroke(cr);
  }
}

}  // namespace

// A frame-sized image kept from frame to frame.
struct LayerImage {
  cairo_surface_t* surface = nullptr;
  // Boxes where the image has any ink, so laying it over touches nothing else: runs of inked
  // tiles along each band of rows. An interface's side buttons share their rows with whatever
  // moves between them, and a box per band from the first to the last ink would span both.
  struct Box {
    int x, y, width, height;
  };
  std::vector<Box> ink;
  static constexpr int kBand = 32;

  LayerImage() = default;
  LayerImage(const LayerImage&) = delete;
  LayerImage& operator=(const LayerImage&) = delete;
  ~LayerImage() {
    if (surface) cairo_surface_destroy(surface);
  }

  int width() const { return surface ? cairo_image_surface_get_width(surface) : 0; }
  int height() const { return surface ? cairo_image_surface_get_height(surface) : 0; }

  // Keeps the surface when the size already fits. Otherwise the old pixels are lost, and on
  // failure surface is null, so the other methods must not be called after a false.
  bool Ensure(int w, int h) {
    if (surface && width() == w && height() == h) return true;
    if (surface) cairo_surface_destroy(surface);
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return true;
    cairo_surface_destroy(surface);
    surface = nullptr;
    return false;
  }

  void Clear() {
    // Cairo must finish its pending drawing before the bytes are touched directly, and be told
    // afterwards that they changed.
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::memset(cairo_image_surface_get_data(surface), 0, size_t(stride) * size_t(height()));
    cairo_surface_mark_dirty(surface);
  }

  // Overwrites instead of blending, so it also wipes what the last frame drew inside the box. The
  // box must lie within both images, whose strides may differ.
  void CopyTo(uint8_t* pixels, int stride, const PixelBox& box) const {
    const uint8_t* from = cairo_image_surface_get_data(surface);
    const int fromStride = cairo_image_surface_get_stride(surface);
    const size_t row = size_t(box.width()) * 4, x = size_t(box.x0) * 4;
    for (int y = box.y0; y < box.y1; ++y)
      std::memcpy(pixels + size_t(y) * size_t(stride) + x, from + size_t(y) * size_t(fromStride) + x, row);
  }

  void FindInk() {
    ink.clear();
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface), w = width(), h = height();
    const int tiles = (w + kBand - 1) / kBand;
    std::vector<uint8_t> inked(static_cast<size_t>(tiles));
    for (int y0 = 0; y0 < h; y0 += kBand) {
      std::fill(inked.begin(), inked.end(), 0);
      const int rows = std::min(kBand, h - y0);
      for (int y = y0; y < y0 + rows; ++y) {
        const auto* px = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int t = 0; t < tiles; ++t) {
          if (inked[size_t(t)]) continue;
          for (int x = t * kBand, end = std::min(w, x + kBand); x < end; ++x)
            if (px[x] != 0) {
              inked[size_t(t)] = 1;
              break;
            }
        }
      }
      for (int t = 0; t < tiles;) {
        if (!inked[size_t(t)]) {
          ++t;
          continue;
        }
        const int first = t;
        while (t < tiles && inked[size_t(t)]) ++t;
        const int x = first * kBand;
        ink.push_back({x, y0, std::min(w, t * kBand) - x, rows});
      }
    }
  }

  void LayOver(cairo_t* cr) const {
    if (ink.empty()) return;
    cairo_save(cr);
    // The boxes are in image pixels, so any transform still set on the context must not move them.
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    for (const Box& b : ink) cairo_rectangle(cr, b.x, b.y, b.width, b.height);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_fill(cr);
    cairo_restore(cr);
  }
};

struct CairoRasterizer::Impl {
  // The clip in the target's pixels, when it is a box of whole pixels (or none); otherwise
  // only Cairo knows its shape.
  struct DeviceClip {
    PixelBox box{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};
    bool boxed = true;
  };
  struct Frame {
    enum Kind : uint8_t { Transform, Opacity, Clip, Skip } kind;
    float opacity = 1;
    DeviceClip outer{};  // a clip's, to put back
  };
  struct CachedPicture {
    std::weak_ptr<const Picture> picture;
    std::vector<cairo_path_t*> paths;  // one per shape, null for text
    float reach = 0;                   // of its widest stroke, in its units
    bool sprite = true;                // may be drawn as a sprite (text is laid out on screen)
  };
  std::unordered_map<uint64_t, CachedPicture> pictures;
  bool useSprites = true;
  SpriteCache sprites;
  std::vector<uint32_t> image;
  int frame = 0;
  Quality quality = Quality::Fast;
  bool layers = true;
  LayerPlanner planner;
  LayerImage below, above;
  FrameWork work;
  DeviceClip clip;
  // What the last frame was drawn into and from, and where its middle put ink.
  struct Target {
    // The default null pixels never equal a real target, since Draw turns null away. Assigning a
    // default Target therefore forces the next frame to be whole.
    const uint8_t* pixels = nullptr;
    int width = 0, height = 0, stride = 0;
    size_t below = 0, above = 0;  // commands from each layer
    bool operator==(const Target&) const = default;
  };
  Target lastTarget;
  std::optional<PixelBox> lastInk;

  ~Impl() {
    for (auto& [id, entry] : pictures) Release(entry);
  }
  static void Release(CachedPicture& entry) {
    for (cairo_path_t* p : entry.paths)
      if (p) cairo_path_destroy(p);
    entry.paths.clear();
  }

  void Evict() {
    for (auto it = pictures.begin(); it != pictures.end();) {
      if (it->second.picture.expired()) {
        Release(it->second);
        it = pictures.erase(it);
      } else {
        ++it;
      }
    }
  }

  const CachedPicture& Paths(cairo_t* cr, const std::shared_ptr<const Picture>& picture) {
    auto it = pictures.find(picture->id());
    if (it != pictures.end()) return it->second;
    CachedPicture entry;
    entry.picture = picture;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    const glm::vec2 lo = picture->boundsMin(), hi = picture->boundsMax();
    entry.sprite = !picture->shapes().empty() && std::isfinite(lo.x + lo.y + hi.x + hi.y);
    for (const Picture::Shape& s : picture->shapes()) {
      if (!s.text.empty()) entry.sprite = false;
      if (s.stroke) entry.reach = std::max(entry.reach, StrokeReach(*s.stroke));
      if (s.path.empty() || !FinitePath(s.path)) {
        entry.paths.push_back(nullptr);
        continue;
      }
      cairo_new_path(cr);
      AddPath(cr, s.path);
      entry.paths.push_back(cairo_copy_path(cr));
    }
    cairo_new_path(cr);
    cairo_restore(cr);
    return pictures.emplace(picture->id(), std::move(entry)).first->second;
  }

  void DrawText(cairo_t* cr, const std::string& text, glm::vec2 anchor, const TextStyle& style, Color tint) {
    DrawFittedText(cr, text, anchor, style, style.color * tint);
  }

  // Through a sprite at the scale the picture is shown at, or drawn directly when it cannot be one.
  void DrawPictureCommand(cairo_t* cr, const std::shared_ptr<const Picture>& picture, Color tint) {
    if (useSprites) {
      auto draw = [&](cairo_t* into, Color opaque) { DrawPicture(into, picture, opaque); };
      if (const SvgImage* svg = picture->svg()) {
        // The file, id and stylesheet name the pixels, whichever picture holds them.
        const glm::vec2 lo = svg->inkMin(), hi = svg->inkMax();
        if (std::isfinite(lo.x + lo.y + hi.x + hi.y) && DrawSprite(cr, svg->key(), lo, hi, tint, draw, picture))
          return;
      } else if (const CachedPicture& cached = Paths(cr, picture); cached.sprite) {
        const glm::vec2 reach(cached.reach);
        if (DrawSprite(cr, picture->id(), picture->boundsMin() - reach, picture->boundsMax() + reach, tint, draw,
                       picture))
          return;
      }
    }
    DrawPicture(cr, picture, tint);
  }

  // Composites the sprite of the drawing `identity` (about [lo, hi] of its own units: the size
  // decides whether it may be a sprite) under the current transform, rasterising it first when
  // none is kept at this scale.
  // `draw` draws it, tinted, into a context whose transform places its units. False when it is
  // better drawn directly (too big, or a scale past reason).
  template <class Draw>
  bool DrawSprite(cairo_t* cr, uint64_t identity, glm::vec2 lo, glm::vec2 hi, Color tint, const Draw& draw,
                  std::weak_ptr<const void> owner) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The transform as a turn after a scale along the picture's own axes, a mirror image in the
    // second; unturned (most pictures are), the scale is the transform's own, so the sprite is
    // made the way round it is shown.
    const bool upright = std::abs(m.yx) < 1e-6 && std::abs(m.xy) < 1e-6;
    const double across = std::hypot(m.xx, m.yx);
    glm::vec2 scale(float(across), across > 0 ? float((m.xx * m.yy - m.xy * m.yx) / across) : 0.0f);
    if (upright) scale = {float(m.xx), float(m.yy)};
    const glm::vec2 size = glm::abs(scale) * (hi - lo) + float(2 * kSpritePad + 1);
    if (!std::isfinite(size.x + size.y) || !(std::abs(scale.x) > 1e-3f) || !(std::abs(scale.y) > 1e-3f) ||
        size.x > kSpriteSide || size.y > kSpriteSide ||
        !sprites.Fits(size_t(std::ceil(size.x)) * size_t(std::ceil(size.y)) * 4))
      return false;
    const SpriteCache::Key key{identity, PackRgb(tint), uint32_t(quality)};
    const SpriteCache::Sprite* sprite = sprites.Find(key, scale);
    if (!sprite) {
      sprite = Rasterise(key, scale, {float(m.x0), float(m.y0)}, tint, draw, std::move(owner));
      if (!sprite) return false;
    }
    const cairo_matrix_t place{sprite->scale.x, 0, 0, sprite->scale.y, sprite->offset.x, sprite->offset.y};
    if (!upright && quality == Quality::Fast && BlendTurned(cr, m, place, *sprite, tint.a)) return true;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(sprite->surface);
    cairo_pattern_set_matrix(pattern, &place);
    cairo_pattern_set_filter(pattern, quality == Quality::Fast ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD);
    cairo_set_source(cr, pattern);
    if (tint.a < 1)
      cairo_paint_with_alpha(cr, std::max(0.0f, tint.a));
    else
      cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    return true;
  }

  // A turned sprite laid straight into the target's pixels, when the target is an image and the
  // clip a box: what Cairo would draw, along only the part of each row the sprite covers.
  bool BlendTurned(cairo_t* cr, const cairo_matrix_t& ctm, const cairo_matrix_t& place,
                   const SpriteCache::Sprite& sprite, float alpha) {
    if (!clip.boxed || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return false;
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32 ||
        cairo_image_surface_get_format(sprite.surface) != CAIRO_FORMAT_ARGB32)
      return false;
    double sx = 1, sy = 1, dx = 0, dy = 0;
    cairo_surface_get_device_scale(target, &sx, &sy);
    if (sx != 1 || sy != 1) return false;
    cairo_surface_get_device_offset(target, &dx, &dy);
    // Target pixel to sprite pixel: off the device offset, back through the transform, then
    // into the sprite.
    cairo_matrix_t toTarget = ctm;
    toTarget.x0 += dx;
    toTarget.y0 += dy;
    cairo_matrix_t back = toTarget;
    if (cairo_matrix_invert(&back) != CAIRO_STATUS_SUCCESS) return false;
    cairo_matrix_t map;
    cairo_matrix_multiply(&map, &back, &place);
    // The rows and columns the sprite can reach: its corners, forward.
    cairo_matrix_t forward = map;
    if (cairo_matrix_invert(&forward) != CAIRO_STATUS_SUCCESS) return false;
    const int w = cairo_image_surface_get_width(sprite.surface), h = cairo_image_surface_get_height(sprite.surface);
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (auto [cx, cy] : {std::pair{0, 0}, std::pair{w, 0}, std::pair{0, h}, std::pair{w, h}}) {
      double x = cx, y = cy;
      cairo_matrix_transform_point(&forward, &x, &y);
      lo[0] = std::min(lo[0], x), hi[0] = std::max(hi[0], x);
      lo[1] = std::min(lo[1], y), hi[1] = std::max(hi[1], y);
    }
    if (!std::isfinite(lo[0] + lo[1] + hi[0] + hi[1]) || hi[0] - lo[0] > 1e5 || hi[1] - lo[1] > 1e5) return false;
    const int tw = cairo_image_surface_get_width(target), th = cairo_image_surface_get_height(target);
    const auto shifted = [](int v, double by) { return int(std::clamp(double(v) + by, -1e9, 1e9)); };
    PixelBox box{std::max({0, int(std::floor(lo[0])) - 1, shifted(clip.box.x0, dx)}),
                 std::max({0, int(std::floor(lo[1])) - 1, shifted(clip.box.y0, dy)}),
                 std::min({tw, int(std::ceil(hi[0])) + 1, shifted(clip.box.x1, dx)}),
                 std::min({th, int(std::ceil(hi[1])) + 1, shifted(clip.box.y1, dy)})};
    if (box.empty()) return true;
    cairo_surface_flush(target);
    cairo_surface_flush(sprite.surface);
    const SpriteImage image{cairo_image_surface_get_data(sprite.surface), w, h,
                            cairo_image_surface_get_stride(sprite.surface)};
    BlendTurnedSprite(cairo_image_surface_get_data(target), cairo_image_surface_get_stride(target), box, image,
                      {map.xx, map.yx, map.xy, map.yy, map.x0, map.y0},
                      int(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255)));
    cairo_surface_mark_dirty_rectangle(target, box.x0, box.y0, box.width(), box.height());
    return true;
  }

  template <class Draw>
  const SpriteCache::Sprite* Rasterise(const SpriteCache::Key& key, glm::vec2 scale, glm::vec2 origin, Color tint,
                                       const Draw& draw, std::weak_ptr<const void> owner) {
    SpriteCache::Sprite sprite;
    sprite.scale = scale;
    // Measured first, so the sprite holds every pixel the drawing reaches, whatever its bounds say
    // (a stroke's cap, a file's ink past its frame).
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* rec = cairo_create(recording);
    const cairo_matrix_t scaled{scale.x, 0, 0, scale.y, 0, 0};
    cairo_set_matrix(rec, &scaled);
    cairo_set_tolerance(rec, 0.2);
    cairo_set_antialias(rec, quality == Quality::Fast ? CAIRO_ANTIALIAS_FAST : CAIRO_ANTIALIAS_DEFAULT);
    draw(rec, Color(tint.r, tint.g, tint.b, 1));
    Finish(rec);
    double ix = 0, iy = 0, iw = 0, ih = 0;
    cairo_recording_surface_ink_extents(recording, &ix, &iy, &iw, &ih);
    if (!std::isfinite(ix + iy + iw + ih) || iw > kSpriteSide || ih > kSpriteSide ||
        !sprites.Fits(size_t(iw + 2 * kSpritePad + 1) * size_t(ih + 2 * kSpritePad + 1) * 4)) {
      cairo_surface_destroy(recording);
      return nullptr;
    }
    const glm::vec2 ink0{float(ix), float(iy)};
    for (int axis = 0; axis < 2; ++axis) {
      const float base = float(kSpritePad) - ink0[axis];
      // The same fraction of a pixel as the picture's place on screen: shown where it was first
      // drawn, or a whole number of pixels away, unrotated, the sprite is copied exactly.
      sprite.offset[axis] = base + (origin[axis] - base - std::floor(origin[axis] - base));
    }
    const glm::ivec2 size(std::ceil(std::max(iw, 0.0)) + 2 * kSpritePad + 1,
                          std::ceil(std::max(ih, 0.0)) + 2 * kSpritePad + 1);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.x, size.y);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(surface);
      cairo_surface_destroy(recording);
      return nullptr;
    }
    cairo_surface_destroy(recording);
    // Drawn again rather than replayed: a drawing may read back the pixels of a group it made,
    // which only an image has.
    cairo_t* cr = cairo_create(surface);
    const cairo_matrix_t place{scale.x, 0, 0, scale.y, sprite.offset.x, sprite.offset.y};
    cairo_set_matrix(cr, &place);
    cairo_set_tolerance(cr, 0.2);
    cairo_set_antialias(cr, quality == Quality::Fast ? CAIRO_ANTIALIAS_FAST : CAIRO_ANTIALIAS_DEFAULT);
    draw(cr, Color(tint.r, tint.g, tint.b, 1));
    Finish(cr);
    cairo_surface_flush(surface);
    // Placing a turned sprite costs for every pixel of its box, ink or not: keep only the ink.
    surface = CropToInk(surface, sprite.offset);
    if (!surface) return nullptr;
    sprite.surface = surface;
    sprite.bytes = size_t(cairo_image_surface_get_stride(surface)) * size_t(cairo_image_surface_get_height(surface));
    return sprites.Insert(key, sprite, std::move(owner));
  }

  // The smallest image holding every pixel of `surface` with ink and a clear pixel round it (which
  // BlendTurnedSprite needs), `offset` moved to match; `surface` is released.
  static cairo_surface_t* CropToInk(cairo_surface_t* surface, glm::vec2& offset) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
      int left = 0;
      while (left < w && row[left] == 0) ++left;
      if (left == w) continue;
      int right = w - 1;
      while (row[right] == 0) --right;
      x0 = std::min(x0, left);
      x1 = std::max(x1, right);
      y0 = std::min(y0, y);
      y1 = y;
    }
    if (x1 < 0) x0 = y0 = x1 = y1 = 0;
    cairo_surface_t* ink = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0 + 3, y1 - y0 + 3);
    if (cairo_surface_status(ink) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(ink);
      return surface;
    }
    uint8_t* to = cairo_image_surface_get_data(ink);
    const int toStride = cairo_image_surface_get_stride(ink);
    for (int y = y0; y <= y1; ++y)
      std::memcpy(to + size_t(y - y0 + 1) * size_t(toStride) + 4, data + size_t(y) * size_t(stride) + size_t(x0) * 4,
                  size_t(x1 - x0 + 1) * 4);
    cairo_surface_mark_dirty(ink);
    cairo_surface_destroy(surface);
    offset -= glm::vec2(float(x0 - 1), float(y0 - 1));
    return ink;
  }

  static uint32_t PackRgb(Color c) {
    auto ch = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
  }

  void DrawPicture(cairo_t* cr, const std::shared_ptr<const Picture>& picture, Color tint) {
    if (const SvgImage* svg = picture->svg()) {
      svg->Render(cr, tint);
      return;
    }
    const CachedPicture& cached = Paths(cr, picture);
    const auto& shapes = picture->shapes();
    for (size_t i = 0; i < shapes.size(); ++i) {
      const Picture::Shape& s = shapes[i];
      if (!s.text.empty()) {
        DrawText(cr, s.text, s.anchor, s.textStyle, tint);
        continue;
      }
      cairo_path_t* path = cached.paths[i];
      if (!path) continue;
      cairo_new_path(cr);
      cairo_append_path(cr, path);
      if (s.fill) {
        SetPaint(cr, *s.fill, tint);
        cairo_set_fill_rule(cr,
                            s.rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        if (s.stroke)
          cairo_fill_preserve(cr);
        else
          cairo_fill(cr);
      }
      if (s.stroke) {
        SetStroke(cr, *s.stroke, tint);
        cairo_stroke(cr);
      }
    }
  }

  // Commands [first, last), inside the transforms `open` that earlier commands left open.
  void Run(cairo_t* cr, const DrawList& list, size_t first, size_t last,
           const std::vector<Affine2>& open = {}) {
    cairo_set_tolerance(cr, 0.2);
    // Cairo's coarser scan converter halves the frame time; at phone pixel sizes it reads the same.
    cairo_set_antialias(cr, quality == Quality::Fast ? CAIRO_ANTIALIAS_FAST : CAIRO_ANTIALIAS_DEFAULT);
    // After the settings, so closing an earlier command's transform keeps them.
    std::vector<Frame> stack;
    for (const Affine2& t : open) {
      cairo_save(cr);
      cairo_matrix_t m{t.xx, t.yx, t.xy, t.yy, t.x0, t.y0};
      cairo_transform(cr, &m);
      stack.push_back({Frame::Transform});
    }
    int skipping = 0;  // inside a singular transform nothing can be seen
    const auto& commands = list.commands();
    for (size_t ci = first; ci < last && ci < commands.size(); ++ci) {
      const DrawList::Command& c = commands[ci];
      using K = DrawList::Command::Kind;
      const bool push = c.opens(), pop = c.closes();
      if (skipping > 0 && !push && !pop) continue;
      switch (c.kind) {
        case K::PushTransform: {
          const Affine2& t = c.transform;
          if (skipping > 0 || t.Degenerate()) {
            stack.push_back({Frame::Skip});
            ++skipping;
            break;
          }
          cairo_save(cr);
          cairo_matrix_t m{t.xx, t.yx, t.xy, t.yy, t.x0, t.y0};
          cairo_transform(cr, &m);
          stack.push_back({Frame::Transform});
          break;
        }
        case K::PushOpacity:
          if (skipping > 0 || !(c.opacity > 0.002f)) {
            stack.push_back({Frame::Skip});
            ++skipping;
          } else {
            cairo_push_group(cr);
            stack.push_back({Frame::Opacity, c.opacity});
          }
          break;
        case K::PushClipRect:
          if (skipping > 0 || !std::isfinite(c.a.x + c.a.y + c.b.x + c.b.y)) {
            stack.push_back({Frame::Skip});
            ++skipping;
            break;
          }
          cairo_save(cr);
          cairo_new_path(cr);
          cairo_rectangle(cr, c.a.x, c.a.y, c.b.x, c.b.y);
          cairo_clip(cr);
          stack.push_back({Frame::Clip, 1, clip});
          NarrowClip(cr, c.a, c.b);
          break;
        case K::PopTransform:
        case K::PopOpacity:
        case K::PopClip: {
          if (stack.empty()) break;
          Pop(cr, stack.back(), skipping);
          stack.pop_back();
          break;
        }
        case K::FillPath: {
          const Path& path = list.paths()[size_t(c.index)];
          if (!FinitePath(path)) break;
          cairo_new_path(cr);
          AddPath(cr, path);
          SetPaint(cr, c.paint, Color::White());
          cairo_set_fill_rule(
              cr, c.rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
          cairo_fill(cr);
          break;
        }
        case K::StrokePath: {
          const Path& path = list.paths()[size_t(c.index)];
          if (!FinitePath(path)) break;
          cairo_new_path(cr);
          AddPath(cr, path);
          SetStroke(cr, list.strokes()[size_t(c.style)], Color::White());
          cairo_stroke(cr);
          break;
        }
        case K::FillCircle:
        case K::StrokeCircle:
          if (!std::isfinite(c.a.x + c.a.y + c.radius) || c.radius <= 0) break;
          cairo_new_path(cr);
          cairo_arc(cr, c.a.x, c.a.y, c.radius, 0, kTau);
          FillOrStroke(cr, list, c, c.kind == K::FillCircle);
          break;
        case K::FillRoundedRect:
        case K::StrokeRoundedRect:
          if (!std::isfinite(c.a.x + c.a.y + c.b.x + c.b.y + c.radius)) break;
          cairo_new_path(cr);
          AddRoundedRect(cr, c.a, c.b, c.radius);
          FillOrStroke(cr, list, c, c.kind == K::FillRoundedRect);
          break;
        case K::Text:
          if (!std::isfinite(c.a.x + c.a.y)) break;
          DrawText(cr, list.texts()[size_t(c.index)], c.a, list.textStyles()[size_t(c.style)],
                   Color::White());
          break;
        case K::Picture:
          DrawPictureCommand(cr, list.pictures()[size_t(c.index)], c.paint.color);
          break;
      }
    }
    // An unbalanced list is closed off here, so a missing Pop costs a frame's looks, not the next frame.
    for (; !stack.empty(); stack.pop_back()) Pop(cr, stack.back(), skipping);
  }

  // Clears the image, or fills it when the list opens with an opaque background over all of it
  // (one pass instead of two). Returns the first command still to draw.
  // The clip after a clip to the rectangle at `at` of `size` in the current units.
  void NarrowClip(cairo_t* cr, glm::vec2 at, glm::vec2 size) {
    if (!clip.boxed) return;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double x0 = at.x, y0 = at.y, x1 = at.x + size.x, y1 = at.y + size.y;
    cairo_matrix_transform_point(&m, &x0, &y0);
    cairo_matrix_transform_point(&m, &x1, &y1);
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6 && std::abs(v) < 1e9; };
    if (m.xy != 0 || m.yx != 0 || !whole(x0) || !whole(y0) || !whole(x1) || !whole(y1)) {
      clip.boxed = false;
      return;
    }
    const PixelBox box{int(std::round(std::min(x0, x1))), int(std::round(std::min(y0, y1))),
                       int(std::round(std::max(x0, x1))), int(std::round(std::max(y0, y1)))};
    clip.box = {std::max(clip.box.x0, box.x0), std::max(clip.box.y0, box.y0), std::min(clip.box.x1, box.x1),
                std::min(clip.box.y1, box.y1)};
  }

  // Clears the image, or fills it when the list opens with an opaque background over all of it
  // (one pass instead of two). Returns the first command still to draw.
  static size_t Begin(cairo_t* cr, const DrawList& list, int width, int height) {
    // Doubles as the flag for a background found: 1 skips the command that the fill below has
    // already drawn, 0 means a clear to transparent.
    size_t first = 0;
    const auto& cmds = list.commands();
    if (!cmds.empty()) {
      const DrawList::Command& c = cmds[0];
      if (c.kind == DrawList::Command::Kind::FillRoundedRect && c.radius <= 0 && !c.paint.gradient &&
          c.paint.color.a >= 1 && c.a.x <= 0 && c.a.y <= 0 && c.a.x + c.b.x >= float(width) &&
          c.a.y + c.b.y >= float(height)) {
        cairo_set_source_rgb(cr, c.paint.color.r, c.paint.color.g, c.paint.color.b);
        first = 1;
      }
    }
    // SOURCE replaces old pixels without blending. OVER must be set back afterwards for the
    // commands that follow.
    cairo_set_operator(cr, first ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    return first;
  }

  static void Finish(cairo_t* cr) {
    // A Cairo error sticks to its context, so one look at the end covers all the drawing done with
    // it.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
      Debug::LogWarning(std::string("Render: drawing failed: ") + cairo_status_to_string(cairo_status(cr)));
    cairo_destroy(cr);
  }

  void Pop(cairo_t* cr, const Frame& f, int& skipping) {
    switch (f.kind) {
      case Frame::Clip:
        clip = f.outer;
        cairo_restore(cr);
        break;
      case Frame::Transform:
        cairo_restore(cr);
        break;
      case Frame::Opacity:
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, std::min(1.0f, f.opacity));
        break;
      case Frame::Skip:
        --skipping;
        break;
    }
  }
};

CairoRasterizer::CairoRasterizer() : impl_(std::make_unique<Impl>()) {}
CairoRasterizer::~CairoRasterizer() = default;

size_t CairoRasterizer::cachedPictureCount() const {
  return impl_->pictures.size();
}
void CairoRasterizer::SetQuality(Quality quality) {
  impl_->quality = quality;
}

void CairoRasterizer::Draw(const DrawList& list, uint8_t* pixels, int width, int height, int stride,
                           bool pixelsKept) {
  if (!pixels || width <= 0 || height <= 0 || stride < width * 4) return;
  LoadNewArt(list);
  Impl& im = *impl_;
  const size_t n = list.commands().size();
  LayerPlanner::Plan plan;
  plan.above = n;
  if (im.layers) {
    plan = im.planner.Next(list, {width, height}, uint32_t(im.quality));
    if ((plan.below > 0 && !im.below.Ensure(width, height)) ||
        (plan.above < n && !im.above.Ensure(width, height))) {
      Debug::LogWarning("Render: no memory for kept layers; drawing every frame whole");
      im.layers = false;
      im.planner.Forget();
      plan = {};
      plan.above = n;
    }
  }
  im.work = {};
  const PixelBox whole{0, 0, width, height};

  size_t start = 0;
  if (plan.below > 0) {
    if (plan.redrawBelow) {
      cairo_t* cr = cairo_create(im.below.surface);
      size_t first = im.Begin(cr, list, width, height);
      im.clip = {};
      im.Run(cr, list, first, plan.below);
      im.Finish(cr);
      cairo_surface_flush(im.below.surface);
      im.work.drawn += plan.below;
      ++im.work.layersRedrawn;
    } else {
      im.work.fromLayers += plan.below;
    }
    start = plan.below;
  }
  const std::vector<Affine2> open =
      start > 0 ? LayerPlanner::OpenTransforms(list, start) : std::vector<Affine2>{};
  if (plan.above < n && plan.redrawAbove) {
    im.above.Clear();
    cairo_t* layer = cairo_create(im.above.surface);
    im.clip = {};
    im.Run(layer, list, plan.above, n, LayerPlanner::OpenTransforms(list, plan.above));
    im.Finish(layer);
    cairo_surface_flush(im.above.surface);
    im.above.FindInk();
    im.work.drawn += n - plan.above;
    ++im.work.layersRedrawn;
  } else if (plan.above < n) {
    im.work.fromLayers += n - plan.above;
  }

  // When the pixels still hold the last frame and both layers are the ones it was made of, only
  // where the middle was and is now can have changed. Pixels that forget never need the box.
  std::optional<PixelBox> ink;
  if (pixelsKept && plan.below > 0) ink = InkBounds(list, start, plan.above, open);
  const Impl::Target target{pixels, width, height, stride, plan.below, n - plan.above};
  const bool sameLayers = !plan.redrawBelow && !plan.redrawAbove && target == im.lastTarget;
  PixelBox changed = whole;
  if (pixelsKept && sameLayers && ink && im.lastInk)
    changed = ink->United(*im.lastInk).Clipped(width, height);
  im.lastTarget = plan.below > 0 ? target : Impl::Target{};
  im.lastInk = ink;
  im.work.changed = changed;

  if (plan.below > 0) im.below.CopyTo(pixels, stride, changed);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
  cairo_t* cr = cairo_create(surface);
  im.clip = {};
  if (changed != whole) {
    cairo_rectangle(cr, changed.x0, changed.y0, changed.width(), changed.height());
    cairo_clip(cr);
    im.clip.box = changed;
  }
  if (plan.below == 0) start = im.Begin(cr, list, width, height);
  if (!changed.empty()) {
    im.Run(cr, list, start, plan.above, open);
    if (plan.above < n) im.above.LayOver(cr);
  }
  im.work.drawn += plan.above - std::min(start, plan.above);
  im.Finish(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  if (++im.frame % 60 == 0) {
    im.Evict();
    im.sprites.DropOrphans();
  }
}

void CairoRasterizer::SetSprites(bool on) {
  impl_->useSprites = on;
  // A layer kept from frames drawn the other way would not match.
  impl_->planner.Forget();
}

void CairoRasterizer::SetSpriteMemory(size_t bytes) {
  impl_->sprites.SetMaxBytes(bytes);
}

SpriteCache::Stats CairoRasterizer::spriteStats() const {
  return impl_->sprites.stats();
}

void CairoRasterizer::SetLayers(bool on) {
  impl_->layers = on;
  // Makes the planner start afresh, whichever way the switch goes.
  impl_->planner.Forget();
}

CairoRasterizer::FrameWork CairoRasterizer::lastFrameWork() const {
  return impl_->work;
}

// The result refers to the rasterizer's own buffer, which the next call overwrites. A negative
// size counts as 0 and gives an empty image.
const std::vector<uint32_t>& CairoRasterizer::DrawToImage(const DrawList& list, int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  impl_->image.assign(size_t(width) * size_t(height), 0);
  Draw(list, reinterpret_cast<uint8_t*>(impl_->image.data()), width, height, width * 4);
  return impl_->image;
}

std::string CairoRasterizer::DrawToPng(const DrawList& list, int width, int height, const std::string& path) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
    return "image size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
  // One picture on its own: keeping layers or sprites for it would only cost, and a picture
  // people study is best with every shape drawn at its place.
  const bool layers = impl_->layers, sprites = impl_->useSprites;
  impl_->layers = false;
  impl_->useSprites = false;
  DrawToImage(list, width, height);
  impl_->layers = layers;
  impl_->useSprites = sprites;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(impl_->image.data()), CAIRO_FORMAT_ARGB32, width, height, width * 4);
  cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return "cannot write " + path + ": " + cairo_status_to_string(status);
  return "";
}

namespace {
struct FrameState {
  CairoRasterizer rasterizer;
  DrawList list;
  uint64_t built = 0, drawn = 0;  // signatures
  // No real size is -1, so the first BuildFrame reports a change whatever the signature is.
  glm::ivec2 builtSize{0}, drawnSize{-1};
};
FrameState& Frames() {
  static FrameState state;
  return state;
}
}  // namespace

void RenderFrame(uint8_t* pixels, int width, int height, int stride) {
  BuildFrame(width, height);
  RasterizeFrame(pixels, width, height, stride);
}

SpriteCache::Stats FrameSpriteStats() {
  return Frames().rasterizer.spriteStats();
}

PixelBox LastFrameChange() {
  return Frames().rasterizer.lastFrameWork().changed;
}

bool BuildFrame(int width, int height) {
  FrameState& f = Frames();
  if (World* world = World::CurrentOrNull())
    FrameBuilder::BuildMain(*world, width, height, f.list);
  else
    f.list.Clear();
  LoadNewArt(f.list);
  f.built = f.list.Signature();
  f.builtSize = {width, height};
  return f.built != f.drawn || f.builtSize != f.drawnSize;
}

void RasterizeFrame(uint8_t* pixels, int width, int height, int stride, bool pixelsKept) {
  FrameState& f = Frames();
  f.rasterizer.Draw(f.list, pixels, width, height, stride, pixelsKept);
  // Marks the built list as shown, so BuildFrame can answer false while nothing changes. The list
  // must come from a BuildFrame of the same size.
  f.drawn = f.built;
  f.drawnSize = {width, height};
}

std::string RenderFrameToPng(const std::string& path, int width, int height) {
  World* world = World::CurrentOrNull();
  if (!world) return "no world to render";
  FrameState& f = Frames();
  // Fills the same list that BuildFrame uses, so another BuildFrame has to come before the next
  // RasterizeFrame.
  FrameBuilder::BuildMain(*world, width, height, f.list);
  f.rasterizer.SetQuality(CairoRasterizer::Quality::Best);
  std::string error = f.rasterizer.DrawToPng(f.list, width, height, path);
  f.rasterizer.SetQuality(CairoRasterizer::Quality::Fast);
  return error;
}

Color UnpackPixel(uint32_t argb) {
  float a = float(argb >> 24) / 255.0f;
  if (a <= 0) return Color::Clear();
  // Pixels hold colour already multiplied by alpha, so each channel is divided by it: 0x80800000
  // has alpha and red both 128/255 and gives full red at about half opacity. The cap catches a
  // channel larger than its alpha; alpha 0 has returned above, before the division.
  auto ch = [&](int shift) { return std::min(1.0f, float((argb >> shift) & 0xff) / 255.0f / a); };
  return {ch(16), ch(8), ch(0), a};
}
}  // namespace hh

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig drops a few of its start-up allocations on the floor; they are not ours to fix and
// would fail every sanitizer run that draws text.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
#endif
