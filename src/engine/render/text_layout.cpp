#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <pango/pangocairo.h>

#include "engine/render/text_draw.h"

namespace hh {

namespace {

// Layouts are shaped at one size and scaled to the asked one: a label shaped once serves every
// size it is drawn at, and world text a fraction of a unit tall measures as well as a title.
constexpr float kReference = 100;
constexpr size_t kMaxLayouts = 2048;
// DejaVu Sans: capitals stand this much of the em above the baseline.
constexpr float kCapHeight = 0.73f;

struct Key {
  std::string text;
  float size, maxWidth, maxHeight, minSize;
  bool bold, wrap;
  TextAlign align;
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  size_t operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    for (float f : {k.size, k.maxWidth, k.maxHeight, k.minSize})
      h = h * 1099511628211ull ^ std::hash<float>()(f);
    return h * 31 + size_t(k.bold) * 2 + size_t(k.wrap) + size_t(k.align) * 4;
  }
};

struct Entry {
  PangoLayout* layout = nullptr;  // at kReference, its box scaled to the fitted size
  TextFit fit;
  float boxWidth = 0;  // the layout's set width at kReference; 0 when unset
};

float Clean(float v) {
  return std::isfinite(v) && v > 0 ? v : 0;
}

class Shaper {
 public:
  Shaper() {
    fontMap_ = pango_cairo_font_map_new();
    context_ = pango_font_map_create_context(fontMap_);
    // Unhinted metrics scale linearly, so a layout measured once holds at every size.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    regular_ = pango_font_description_from_string("DejaVu Sans");
    pango_font_description_set_absolute_size(regular_, kReference * PANGO_SCALE);
    bold_ = pango_font_description_copy(regular_);
    pango_font_description_set_weight(bold_, PANGO_WEIGHT_BOLD);
  }
  ~Shaper() {
    Clear();
    pango_font_description_free(regular_);
    pango_font_description_free(bold_);
    g_object_unref(context_);
    g_object_unref(fontMap_);
  }

  void Clear() {
    for (auto& [key, entry] : entries_) g_object_unref(entry.layout);
    entries_.clear();
  }
  size_t size() const { return entries_.size(); }

  const Entry& Get(const std::string& text, const TextStyle& style) {
    Key key{text,
            style.size,
            Clean(style.maxWidth),
            Clean(style.maxHeight),
            Clean(style.minSize),
            style.bold,
            style.wrap,
            style.align};
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    if (entries_.size() >= kMaxLayouts) Clear();
    return entries_.emplace(std::move(key), Shape(text, style)).first->second;
  }

 private:
  PangoLayout* NewLayout(const std::string& text, const TextStyle& style) {
    PangoLayout* layout = pango_layout_new(context_);
    pango_layout_set_font_description(layout, style.bold ? bold_ : regular_);
    if (g_utf8_validate(text.data(), gssize(text.size()), nullptr)) {
      pango_layout_set_text(layout, text.data(), int(text.size()));
    } else {
      gchar* valid = g_utf8_make_valid(text.data(), gssize(text.size()));
      pango_layout_set_text(layout, valid, -1);
      g_free(valid);
    }
    // Paragraphs breathe a little more than the font's own leading.
    if (style.wrap) pango_layout_set_line_spacing(layout, 1.25f);
    pango_layout_set_alignment(layout, style.align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                                       : style.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                         : PANGO_ALIGN_LEFT);
    return layout;
  }

  static glm::vec2 Logical(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return {float(logical.width) / PANGO_SCALE, float(logical.height) / PANGO_SCALE};
  }

  // The height a text needs: one em for a single line (labels sit in boxes about as tall as
  // their letters), every line's full height for several.
  static float Needed(PangoLayout* layout, float em) {
    return pango_layout_get_line_count(layout) <= 1 ? em : Logical(layout).y;
  }

  Entry Shape(const std::string& text, const TextStyle& style) {
    Entry e;
    e.layout = NewLayout(text, style);
    const float size = style.size;
    const float width = Clean(style.maxWidth), height = Clean(style.maxHeight);
    const float minSize = std::min(size, Clean(style.minSize) > 0 ? style.minSize : size * kTextMinScale);
    bool wrap = style.wrap && width > 0;
    // A paragraph may break a word too long for its width; a label that only wraps as a last
    // resort breaks between words or not at all.
    PangoWrapMode mode = PANGO_WRAP_WORD_CHAR;
    // At size s the box measures box * kReference / s in the layout's units.
    auto fits = [&](float s) {
      const float k = kReference / s;
      if (wrap) {
        pango_layout_set_width(e.layout, int(width * k * PANGO_SCALE));
        pango_layout_set_wrap(e.layout, mode);
      }
      const glm::vec2 extent = Logical(e.layout);
      if (width > 0 && extent.x > width * k + 0.01f) return false;
      return height <= 0 || Needed(e.layout, kReference) <= height * k + 0.01f;
    };
    // The largest size in [minSize, size] that fits, or 0.
    auto search = [&]() -> float {
      if (fits(size)) return size;
      if (!fits(minSize)) return 0;
      float lo = minSize, hi = size;
      for (int i = 0; i < 8; ++i) {
        const float mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
      }
      return lo;
    };
    float fitted = search();
    // A label that cannot shrink far enough may take a second line, if its box has room for one.
    if (fitted == 0 && !wrap && width > 0 && height > 0) {
      wrap = true;
      mode = PANGO_WRAP_WORD;
      pango_layout_set_line_spacing(e.layout, 1.1f);
      fitted = search();
      if (fitted == 0) {
        wrap = false;
        pango_layout_set_width(e.layout, -1);
      }
    }
    if (fitted > 0) {
      fits(fitted);  // leave the layout at the size chosen
    } else {
      fitted = minSize;
      const float k = kReference / fitted;
      fits(fitted);
      if (width > 0) pango_layout_set_width(e.layout, int(width * k * PANGO_SCALE));
      pango_layout_set_ellipsize(e.layout, PANGO_ELLIPSIZE_END);
      if (wrap && height > 0) {
        const float line = Logical(e.layout).y / std::max(1, pango_layout_get_line_count(e.layout));
        const int lines = std::max(1, int((height * k - kReference) / std::max(line, 1.0f)) + 1);
        pango_layout_set_height(e.layout, -lines);
      }
    }
    const glm::vec2 extent = Logical(e.layout);
    const float scale = fitted / kReference;
    e.fit.size = fitted;
    e.fit.ellipsized = pango_layout_is_ellipsized(e.layout);
    e.fit.lines = pango_layout_get_line_count(e.layout);
    e.fit.extent = extent * scale;
    const int setWidth = pango_layout_get_width(e.layout);
    e.boxWidth = setWidth > 0 && wrap ? float(setWidth) / PANGO_SCALE : 0;
    return e;
  }

  PangoFontMap* fontMap_ = nullptr;
  PangoContext* context_ = nullptr;
  PangoFontDescription* regular_ = nullptr;
  PangoFontDescription* bold_ = nullptr;
  std::unordered_map<Key, Entry, KeyHash> entries_;
};

Shaper& TheShaper() {
  static Shaper shaper;
  return shaper;
}

}  // namespace

TextFit FitText(const std::string& text, const TextStyle& style) {
  if (text.empty() || !(style.size > 0) || !std::isfinite(style.size)) return {};
  return TheShaper().Get(text, style).fit;
}

void ClearTextLayouts() {
  TheShaper().Clear();
}

void WarmTextShaping() {
  // A shaper of this thread's own, dropped at the end: what stays is the process's, fontconfig's
  // configuration and caches and the font files it opened, read once on whichever thread asks first.
  Shaper shaper;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, 0.5, 0.5);
  for (const bool bold : {false, true}) {
    TextStyle style;
    style.size = 50;
    style.bold = bold;
    pango_cairo_show_layout(cr, shaper.Get("Hurry Home 0123456789", style).layout);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void DrawFittedText(cairo_t* cr, const std::string& text, glm::vec2 anchor, const TextStyle& style,
                    Color color) {
  if (text.empty() || !(style.size > 0) || !std::isfinite(style.size)) return;
  const Entry& e = TheShaper().Get(text, style);
  cairo_save(cr);
  cairo_translate(cr, anchor.x, anchor.y);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xx * m.yy - m.xy * m.yx < 0) cairo_scale(cr, 1, -1);
  const double scale = e.fit.size / kReference;
  cairo_scale(cr, scale, scale);
  // From here on, the layout's own units.
  PangoRectangle logical;
  pango_layout_get_extents(e.layout, nullptr, &logical);
  const double w = double(logical.width) / PANGO_SCALE, h = double(logical.height) / PANGO_SCALE;
  const double boxWidth = e.boxWidth > 0 ? e.boxWidth : w;
  const double baseline = double(pango_layout_get_baseline(e.layout)) / PANGO_SCALE;
  const double lineHeight = h / std::max(1, e.fit.lines);
  const double cap = kReference * kCapHeight;
  // Cap-height centring reads better than the font box for digits and capitals.
  double y = style.baseline == TextBaseline::Top ? -baseline + cap
             : style.baseline == TextBaseline::Middle
                 ? -baseline + cap / 2 - lineHeight * (e.fit.lines - 1) / 2
             : style.baseline == TextBaseline::Bottom ? -h
                                                      : -baseline;
  double x = style.align == TextAlign::Center  ? -boxWidth / 2
             : style.align == TextAlign::Right ? -boxWidth
                                               : 0;
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, e.layout);
  cairo_new_path(cr);
  cairo_restore(cr);
}

}  // namespace hh
