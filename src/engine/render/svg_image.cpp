/*
 * Loads an SVG file, or one element of it, through librsvg, measures its frame and ink, and draws
 * it into a cairo context with y pointing up. Parsed files sit in a shared map of weak pointers,
 * so images with the same path and stylesheet use one handle. Load and LoadAll lead to Read, which
 * runs once per image: it opens the document, checks the id, measures the ink and makes a trial
 * draw. Render then draws the picture, tinting it through a group, or falls back to a placeholder.
 * An image's loading lock is taken before the map's or a document's.
 */
#include "engine/render/svg_image.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/log.h"

namespace hh {

namespace {

// A parsed file under one stylesheet, shared by every picture drawn from it. Pictures may load
// on several threads at once (LoadAll): the file is parsed once, by the first to ask, and its
// handle is used by one thread at a time, as librsvg asks.
struct Document {
  // Threads asking for a document that is being parsed wait on this flag; afterwards they read
  // `error` and `viewBox` without a lock.
  std::once_flag parsed;
  std::mutex use;  // held around every call on the handle
  RsvgHandle* handle = nullptr;
  std::string error;  // why nothing can be drawn from it
  RsvgRectangle viewBox{0, 0, 0, 0};
  ~Document() {
    if (handle) g_object_unref(handle);
  }
};

using DocumentKey = std::pair<std::string, std::string>;  // path, stylesheet
std::mutex& DocumentsLock() {
  static std::mutex lock;
  return lock;
}
// Callers hold DocumentsLock. The pointers are weak, so a document lives only while an image, or a
// load in progress, holds it.
std::map<DocumentKey, std::weak_ptr<Document>>& Documents() {
  static std::map<DocumentKey, std::weak_ptr<Document>> documents;
  return documents;
}

// librsvg's messages end in a newline of their own.
std::string Trimmed(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  return Debug::OneLine(s);
}

// Takes ownership of `e`: the message is copied out before the error is freed. A null `e` gives
// `otherwise`.
std::string GErrorText(GError* e, const char* otherwise) {
  std::string text = e && e->message ? e->message : otherwise;
  if (e) g_error_free(e);
  return Trimmed(text);
}

void Parse(Document* doc, const std::string& path, const std::string& css) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    doc->error = "cannot be read";
    return;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (bytes.empty()) {
    doc->error = "is empty";
    return;
  }
  GError* e = nullptr;
  doc->handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &e);
  if (!doc->handle) {
    doc->error = "is not SVG librsvg can read: " + GErrorText(e, "no reason given");
    return;
  }
  gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
  RsvgLength width, height;
  rsvg_handle_get_intrinsic_dimensions(doc->handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox,
                                       &doc->viewBox);
  const RsvgRectangle& vb = doc->viewBox;
  // Written as !(x > 0) so that NaN fails too; the sum can be finite only when none of the four is
  // infinite or NaN.
  if (!hasViewBox || !(vb.width > 0) || !(vb.height > 0) || !std::isfinite(vb.x + vb.y + vb.width + vb.height)) {
    doc->error = "has no usable viewBox (it frames the picture)";
    return;
  }
  if (!css.empty()) {
    if (std::string fault = SvgImage::CheckStylesheet(css); !fault.empty()) {
      doc->error = "stylesheet does not parse: " + fault;
      return;
    }
    e = nullptr;
    if (!rsvg_handle_set_stylesheet(doc->handle, reinterpret_cast<const guint8*>(css.data()), css.size(), &e)) {
      doc->error = "stylesheet refused: " + GErrorText(e, "no reason given");
      return;
    }
  }
}

// The map's lock covers only finding or making the slot. Parsing runs outside it, so different
// files parse in parallel while threads after the same one wait in call_once. An expired slot gets
// a new document, which reads the file again.
std::shared_ptr<Document> Open(const std::string& path, const std::string& css) {
  std::shared_ptr<Document> doc;
  {
    const std::lock_guard guard(DocumentsLock());
    std::weak_ptr<Document>& slot = Documents()[{path, css}];
    doc = slot.lock();
    if (!doc) {
      doc = std::make_shared<Document>();
      slot = doc;
    }
  }
  std::call_once(doc->parsed, [&] { Parse(doc.get(), path, css); });
  return doc;
}

// Closing each string with a separator keeps the boundaries in the hash: "ab", "c" and "a", "bc"
// are fed in as different byte sequences.
uint64_t Digest(const std::string& a, const std::string& b, const std::string& c) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (const std::string* s : {&a, &b, &c}) {
    for (unsigned char ch : *s) h = (h ^ ch) * 0x100000001b3ull;
    h = (h ^ 0xff) * 0x100000001b3ull;  // a separator no UTF-8 text holds
  }
  return h;
}

void Placeholder(cairo_t* cr, glm::vec2 lo, glm::vec2 hi) {
  const glm::vec2 size = hi - lo;
  cairo_new_path(cr);
  cairo_rectangle(cr, lo.x, lo.y, size.x, size.y);
  cairo_set_source_rgba(cr, 1, 0, 1, 0.75);
  // Preserving the path keeps the rectangle, so the stroke below draws the border along with the
  // two diagonals.
  cairo_fill_preserve(cr);
  cairo_move_to(cr, lo.x, lo.y);
  cairo_line_to(cr, hi.x, hi.y);
  cairo_move_to(cr, lo.x, hi.y);
  cairo_line_to(cr, hi.x, lo.y);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, std::max(size.x, size.y) * 0.06);
  cairo_stroke(cr);
}

// Multiplies every pixel of an image surface by `tint` (premultiplied, so alpha too).
void Multiply(cairo_surface_t* s, Color tint) {
  if (cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return;
  // Finishes pending drawing before the pixels are touched directly; mark_dirty at the end tells
  // cairo they changed.
  cairo_surface_flush(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  if (!data) return;
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const float a = std::clamp(tint.a, 0.0f, 1.0f);
  // Factors are in 256ths, with colour scaled by alpha because the pixels are premultiplied. Red
  // 0.5 at alpha 0.5 gives 64, so a channel of 200 becomes 200 * 64 >> 8 = 50. No factor exceeds
  // 256, which leaves a channel unchanged, so no product spills into its neighbour.
  const uint32_t mr = uint32_t(std::clamp(tint.r, 0.0f, 1.0f) * a * 256), mg = uint32_t(std::clamp(tint.g, 0.0f, 1.0f) * a * 256),
                 mb = uint32_t(std::clamp(tint.b, 0.0f, 1.0f) * a * 256), ma = uint32_t(a * 256);
  for (int y = 0; y < h; ++y) {
    auto* px = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < w; ++x) {
      const uint32_t p = px[x];
      if (!p) continue;
      px[x] = (((p >> 24) * ma >> 8) << 24) | ((((p >> 16) & 0xff) * mr >> 8) << 16) |
              ((((p >> 8) & 0xff) * mg >> 8) << 8) | ((p & 0xff) * mb >> 8);
    }
  }
  cairo_surface_mark_dirty(s);
}

}  // namespace

// What the const methods write. Read fills it under `loading`, and setting `loaded` publishes it;
// until then only the loading thread may touch the fields it fills.
struct SvgImage::State {
  std::mutex loading;  // the first load, on whichever thread comes first
  std::atomic<bool> loaded{false};
  bool reported = false;  // the error was logged (on the game's thread)
  bool renderFailed = false;
  std::shared_ptr<Document> doc;  // null when nothing can be drawn
  std::string error;
  glm::vec2 min{-0.5f}, max{0.5f};
  glm::vec2 inkMin{-0.5f}, inkMax{0.5f};
  bool blank = false;
};

// The digest uses the members, since the parameters have been moved from by then. This relies on
// the strings being declared before key_ in the class.
SvgImage::SvgImage(std::string path, std::string file, std::string id, std::string stylesheet)
    : path_(std::move(path)),
      file_(std::move(file)),
      id_(std::move(id)),
      stylesheet_(std::move(stylesheet)),
      key_(Digest(file_, id_, stylesheet_)),
      state_(std::make_unique<State>()) {}

// Defined here because State is incomplete in the header, and unique_ptr needs the full type to
// delete it.
SvgImage::~SvgImage() = default;

// LoadAll may have loaded the image silently on another thread, so a pending message is logged
// here, on the first call that finds it.
bool SvgImage::Load() const {
  const bool ok = LoadQuietly();
  State& s = *state_;
  if (!s.error.empty() && !s.reported) {
    s.reported = true;
    Debug::LogError(s.error);
  }
  return ok;
}

bool SvgImage::loaded() const {
  return state_->loaded.load(std::memory_order_acquire);
}

bool SvgImage::LoadQuietly() const {
  State& s = *state_;
  // The fast path once loaded: acquire pairs with the release store below, so what Read wrote is
  // visible without the lock.
  if (s.loaded.load(std::memory_order_acquire)) return s.doc != nullptr;
  const std::lock_guard guard(s.loading);
  // Another thread may have finished while this one waited. The mutex already orders the memory,
  // so a relaxed read is enough.
  if (!s.loaded.load(std::memory_order_relaxed)) {
    Read();
    s.loaded.store(true, std::memory_order_release);
  }
  return s.doc != nullptr;
}

// Runs with `loading` held, so neither this nor Draw may call Load or an accessor that does: the
// mutex is not recursive.
void SvgImage::Read() const {
  State& s = *state_;
  auto doc = Open(path_, stylesheet_);
  std::string error = doc->error;
  const std::string ref = "#" + id_;
  if (error.empty() && !id_.empty()) {
    const std::lock_guard use(doc->use);
    if (!rsvg_handle_has_sub(doc->handle, ref.c_str())) error = "holds no element with this id";
  }
  if (!error.empty()) {
    s.error = "Art: " + file_ + (id_.empty() ? "" : " #" + id_) + ": " + error;
    return;
  }
  // Draw reads s.doc, so it must be set before the trial draw below. On the error path above it
  // stays null, which LoadQuietly reports as failure.
  s.doc = std::move(doc);
  const RsvgRectangle& vb = s.doc->viewBox;
  // Flipping y swaps the ends: a view box with y 10 and height 20 runs from -30 to -10 here. The
  // ink starts as this box and only grows.
  s.min = s.inkMin = {float(vb.x), float(-(vb.y + vb.height))};
  s.max = s.inkMax = {float(vb.x + vb.width), float(-vb.y)};
  RsvgRectangle ink{0, 0, 0, 0}, logical{0, 0, 0, 0};
  GError* e = nullptr;
  bool measured = false;
  {
    // Scoped so that the lock is released before Draw takes the same one below.
    const std::lock_guard use(s.doc->use);
    measured = rsvg_handle_get_geometry_for_layer(s.doc->handle, id_.empty() ? nullptr : ref.c_str(), &vb,
                                                  &ink, &logical, &e);
  }
  if (measured) {
    if (ink.width > 0 && ink.height > 0 && std::isfinite(ink.x + ink.y + ink.width + ink.height)) {
      s.inkMin = glm::min(s.inkMin, glm::vec2(float(ink.x), float(-(ink.y + ink.height))));
      s.inkMax = glm::max(s.inkMax, glm::vec2(float(ink.x + ink.width), float(-ink.y)));
    } else {
      s.blank = true;  // a slot's empty picture: nothing to draw, every frame
    }
  } else if (e) {
    // A failed measurement does not fail the picture: the ink keeps the view box, and the trial
    // draw can still widen it.
    g_error_free(e);
  }
  // librsvg's ink box stops at a stroke's path, short of a round cap or a join past it: what the
  // drawing covers, measured, goes in too (in 64ths of a unit, as the recording counts whole steps).
  if (!s.blank) {
    constexpr double kSteps = 64;
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(recording);
    cairo_scale(cr, kSteps, kSteps);
    if (std::string fault = Draw(cr); !fault.empty()) {
      // Said when the game first asks for the picture, as every fault of a file is.
      s.renderFailed = true;
      s.error = "Art: " + file_ + (id_.empty() ? "" : " #" + id_) + ": cannot be drawn: " + fault;
      // Recorded as well, so the ink box takes in the half of the border's width that lies outside
      // the frame.
      Placeholder(cr, s.min, s.max);
    }
    cairo_destroy(cr);
    double x = 0, y = 0, w = 0, h = 0;
    cairo_recording_surface_ink_extents(recording, &x, &y, &w, &h);
    cairo_surface_destroy(recording);
    if (w > 0 && h > 0 && std::isfinite(x + y + w + h)) {
      // Draw has already flipped y, so dividing is enough: -96 steps are -1.5 units.
      s.inkMin = glm::min(s.inkMin, glm::vec2(float(x / kSteps), float(y / kSteps)));
      s.inkMax = glm::max(s.inkMax, glm::vec2(float((x + w) / kSteps), float((y + h) / kSteps)));
    }
  }
}

const std::string& SvgImage::error() const {
  Load();
  return state_->error;
}

glm::vec2 SvgImage::boundsMin() const {
  Load();
  return state_->min;
}

glm::vec2 SvgImage::boundsMax() const {
  Load();
  return state_->max;
}

bool SvgImage::blank() const {
  return Load() && state_->blank;
}

glm::vec2 SvgImage::inkMin() const {
  Load();
  return state_->inkMin;
}

glm::vec2 SvgImage::inkMax() const {
  Load();
  return state_->inkMax;
}

void SvgImage::Render(cairo_t* cr, Color tint) const {
  State& s = *state_;
  // Loading comes before the alpha test, so a fault is logged even when the picture is asked for
  // fully transparent.
  const bool ok = Load();
  if (!(tint.a > 0.002f) || (ok && s.blank)) return;
  const bool tinted = tint.r < 1 || tint.g < 1 || tint.b < 1 || tint.a < 1;
  cairo_save(cr);
  if (tinted) {
    // Only the frame's pixels are grouped, so a tint costs what the picture covers.
    cairo_new_path(cr);
    // The ink box must hold everything drawn: what lies outside it is cut from a tinted draw but
    // not from a plain one.
    cairo_rectangle(cr, s.inkMin.x, s.inkMin.y, s.inkMax.x - s.inkMin.x, s.inkMax.y - s.inkMin.y);
    cairo_clip(cr);
    cairo_push_group(cr);
  }
  // renderFailed marks a document that loaded but could not be drawn; the draw is not tried again.
  if (!ok || s.renderFailed) {
    Placeholder(cr, s.min, s.max);
  } else if (std::string fault = Draw(cr); !fault.empty()) {
    s.renderFailed = true;
    s.error = "Art: " + file_ + (id_.empty() ? "" : " #" + id_) + ": cannot be drawn: " + fault;
    s.reported = true;
    Debug::LogError(s.error);
    Placeholder(cr, s.min, s.max);
  }
  if (tinted) {
    cairo_pattern_t* group = cairo_pop_group(cr);
    cairo_surface_t* surface = nullptr;
    // The group holds this picture alone, so multiplying its pixels leaves what `cr` already
    // showed untouched.
    if (cairo_pattern_get_surface(group, &surface) == CAIRO_STATUS_SUCCESS) Multiply(surface, tint);
    cairo_set_source(cr, group);
    cairo_paint(cr);
    cairo_pattern_destroy(group);
  }
  cairo_restore(cr);
}

// Needs s.doc to be set. A viewport equal to the view box keeps one file unit to one picture unit.
// The transform is restored before the result is checked, so `cr` comes back as it was on failure
// too.
std::string SvgImage::Draw(cairo_t* cr) const {
  const State& s = *state_;
  cairo_save(cr);
  cairo_scale(cr, 1, -1);
  const RsvgRectangle viewport = s.doc->viewBox;
  GError* e = nullptr;
  const std::string ref = "#" + id_;
  gboolean drawn = false;
  {
    const std::lock_guard use(s.doc->use);
    drawn = id_.empty() ? rsvg_handle_render_document(s.doc->handle, cr, &viewport, &e)
                        : rsvg_handle_render_layer(s.doc->handle, cr, ref.c_str(), &viewport, &e);
  }
  cairo_restore(cr);
  if (!drawn) return GErrorText(e, "no reason given");
  if (e) g_error_free(e);
  return "";
}

void SvgImage::LoadAll(const std::vector<const SvgImage*>& images) {
  // Repeated images are dropped, or a second thread would only wait for the first to finish the
  // same one.
  std::vector<const SvgImage*> waiting;
  for (const SvgImage* image : images)
    if (image && !image->loaded() && std::find(waiting.begin(), waiting.end(), image) == waiting.end())
      waiting.push_back(image);
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic increment hands each index to one thread, so a slow file holds up only the thread
    // reading it.
    for (size_t i; (i = next++) < waiting.size();) waiting[i]->LoadQuietly();
  };
  // A thread is worth starting for a few pictures: each costs a parse and a measuring draw.
  constexpr size_t kThreads = 4, kPerThread = 3;
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  // The caller works too, hence the -1: seven images on four cores give min(4, 4, 7 / 3 + 1) = 3
  // workers, two of them helpers. One or two images start no thread.
  const size_t helpers = std::min({kThreads, cores, waiting.size() / kPerThread + 1}) - 1;
  // Declared after `next` and `waiting`, so the threads are joined before what they use is
  // destroyed.
  std::vector<std::jthread> threads;
  for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
  work();
}

std::string SvgImage::CheckStylesheet(const std::string& text) {
  // Comments first, so what they hold is never read as a rule.
  std::string css;
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 2, "/*") == 0) {
      const size_t end = text.find("*/", i + 2);
      if (end == std::string::npos) return "a comment is not closed at byte " + std::to_string(i);
      // A space stands in for the comment, so the text on its two sides does not join into one
      // word.
      css += ' ';
      i = end + 2;
    } else {
      css += text[i++];
    }
  }
  const auto blank = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
  };
  size_t i = 0;
  int rule = 0;
  while (i < css.size()) {
    const size_t open = css.find_first_of("{}", i);
    if (open == std::string::npos) {
      if (blank(css.substr(i))) return "";
      return "text after the last rule";
    }
    ++rule;
    const std::string where = " in rule " + std::to_string(rule);
    if (css[open] == '}') return "a } without its {" + where;
    const std::string selector = css.substr(i, open - i);
    if (blank(selector)) return "a rule without a selector" + where;
    if (selector.find_first_of(";\"'") != std::string::npos) return "a selector holds ; or quotes" + where;
    const size_t close = css.find_first_of("{}", open + 1);
    // A second { before the } ends here too, so nested blocks such as @media are refused.
    if (close == std::string::npos || css[close] == '{') return "a rule is not closed" + where;
    const std::string body = css.substr(open + 1, close - open - 1);
    // With <= an empty last piece is visited and passes as blank, so a body may end with or
    // without a semicolon. After it, d is size + 1 and the loop stops.
    for (size_t d = 0; d <= body.size();) {
      size_t end = body.find(';', d);
      if (end == std::string::npos) end = body.size();
      const std::string decl = body.substr(d, end - d);
      if (!blank(decl)) {
        const size_t colon = decl.find(':');
        if (colon == std::string::npos) return "a declaration without a colon" + where;
        if (blank(decl.substr(0, colon))) return "a declaration without a property" + where;
        if (blank(decl.substr(colon + 1))) return "a declaration without a value" + where;
      }
      d = end + 1;
    }
    i = close + 1;
  }
  return "";
}

// Puts a tiny built-in drawing through the librsvg calls that loading and drawing make; the
// results are thrown away and errors are not reported.
void SvgImage::WarmUp() {
  static const char kSvg[] =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'>"
      "<path id='p' class='skin' d='M0 0H4V4Z' stroke='#000' stroke-linecap='round'/></svg>";
  static const char kCss[] = ".skin { fill: #fff; }";
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(kSvg), sizeof kSvg - 1, nullptr);
  if (!handle) return;
  rsvg_handle_set_stylesheet(handle, reinterpret_cast<const guint8*>(kCss), sizeof kCss - 1, nullptr);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, 4, 4};
  RsvgRectangle ink, logical;
  if (rsvg_handle_has_sub(handle, "#p")) {
    rsvg_handle_get_geometry_for_layer(handle, "#p", &viewport, &ink, &logical, nullptr);
    rsvg_handle_render_layer(handle, cr, "#p", &viewport, nullptr);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
}

// Open replaces an expired slot by itself; this removes the entries. A rewritten file is read anew
// only once no image holds its document for that stylesheet.
void SvgImage::ForgetUnused() {
  const std::lock_guard guard(DocumentsLock());
  auto& docs = Documents();
  for (auto it = docs.begin(); it != docs.end();)
    it = it->second.expired() ? docs.erase(it) : std::next(it);
}

}  // namespace hh
