/*
 * Shrinks pictures into equal cells and lays them out as a captioned grid. Add scales a picture
 * once and stores the result beside its caption; Compose paints the stored cells onto a new sheet
 * in the order they were added, and SavePng hands that sheet to WritePng. Pixels stay in plain
 * vectors, which Wrap lends to Cairo for the drawing.
 */
#include "engine/render/contact_sheet.h"

#include <algorithm>

#include <cairo.h>

namespace hh {
namespace {

constexpr int kGap = 8;
constexpr int kCaption = 22;

// The surface borrows the vector's memory rather than copying it, so the vector must not be
// resized or freed while Cairo still draws through the surface.
cairo_surface_t* Wrap(std::vector<uint32_t>& pixels, int width, int height) {
  return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                             CAIRO_FORMAT_ARGB32, width, height, width * 4);
}

}  // namespace

ContactSheet::ContactSheet(int columns, int cellWidth, int cellHeight)
    : columns_(std::max(1, columns)),
      cellWidth_(std::max(1, cellWidth)),
      cellHeight_(std::max(1, cellHeight)) {}

void ContactSheet::Add(const std::vector<uint32_t>& pixels, int width, int height,
                       const std::string& caption) {
  std::vector<uint32_t> thumb(size_t(cellWidth_) * size_t(cellHeight_), 0);
  // A picture with no size or too few pixels skips the drawing, but its transparent cell and
  // caption are still stored, so later pictures keep their places.
  if (width > 0 && height > 0 && pixels.size() >= size_t(width) * size_t(height)) {
    std::vector<uint32_t> source = pixels;  // cairo wants to be able to write to what it reads
    cairo_surface_t* from = Wrap(source, width, height);
    cairo_surface_t* to = Wrap(thumb, cellWidth_, cellHeight_);
    cairo_t* cr = cairo_create(to);
    // The smaller ratio makes both sides fit: 200x100 in a 100x100 cell gives min(0.5, 1) = 0.5,
    // so it covers 100x50 and starts 25 pixels down. The translation comes before the scale so
    // that this margin counts in cell pixels.
    const double scale = std::min(double(cellWidth_) / width, double(cellHeight_) / height);
    cairo_translate(cr, (cellWidth_ - width * scale) / 2, (cellHeight_ - height * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, from, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(to);
    cairo_surface_destroy(to);
    cairo_surface_destroy(from);
  }
  // Both lists grow together, since Compose finds a cell's caption by the cell's index.
  thumbs_.push_back(std::move(thumb));
  captions_.push_back(caption);
}

std::string WritePng(const std::vector<uint32_t>& pixels, int width, int height, const std::string& path) {
  if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height))
    return "cannot write " + path + ": the picture is empty";
  std::vector<uint32_t> copy = pixels;
  cairo_surface_t* surface = Wrap(copy, width, height);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return "cannot write " + path + ": " + cairo_status_to_string(status);
  return "";
}

ContactSheet::Image ContactSheet::Compose() const {
  const int n = cells();
  // No more columns than cells, so a short sheet is not padded sideways. Rows round up: 7 cells in
  // 3 columns give (7 + 2) / 3 = 3. With no cells both counts are held at 1, which also avoids
  // dividing by zero.
  const int cols = std::max(1, std::min(columns_, n));
  const int rows = std::max(1, (n + cols - 1) / cols);
  const int width = kGap + cols * (cellWidth_ + kGap);
  const int height = kGap + rows * (cellHeight_ + kCaption + kGap);
  Image image{width, height, std::vector<uint32_t>(size_t(width) * size_t(height), 0)};
  cairo_surface_t* sheet = Wrap(image.pixels, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 14);
  for (int i = 0; i < n; ++i) {
    const int x = kGap + (i % cols) * (cellWidth_ + kGap),
              y = kGap + (i / cols) * (cellHeight_ + kCaption + kGap);
    // Wrap needs writable pixels and this method is const, so a copy is drawn.
    std::vector<uint32_t> thumb = thumbs_[size_t(i)];
    cairo_surface_t* cell = Wrap(thumb, cellWidth_, cellHeight_);
    cairo_set_source_surface(cr, cell, x, y);
    cairo_paint(cr);
    cairo_surface_destroy(cell);
    // A Cairo clip can only shrink, so the save and restore pair lifts it again before the next
    // cell; the clip cuts a long caption off at its cell's edge.
    cairo_save(cr);
    cairo_rectangle(cr, x, y + cellHeight_, cellWidth_, kCaption);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.9);
    cairo_move_to(cr, x + 2, y + cellHeight_ + 16);
    cairo_show_text(cr, captions_[size_t(i)].c_str());
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(sheet);
  cairo_surface_destroy(sheet);
  return image;
}

std::string ContactSheet::SavePng(const std::string& path) const {
  const Image image = Compose();
  return WritePng(image.pixels, image.width, image.height, path);
}

}  // namespace hh
