// Text drawing: Pango's shaped, fitted and cached layouts against Cairo's toy text, which the game
// drew with before, on the labels of the busiest screen (the win card over the main menu).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <cairo.h>

#include "engine/render/text_draw.h"
#include "engine/render/text_layout.h"

namespace {

using namespace hh;

struct Label {
  std::string text;
  float size, width;
  glm::vec2 at;
};

std::vector<Label> BusiestScreen() {
  std::vector<Label> out = {
      {"Hurry Home", 124, 900, {540, 300}},     {"Level 12/60", 60, 500, {540, 470}},
      {"PLAY", 84, 520, {540, 1400}},           {"Rope Rescue", 67, 360, {290, 1600}},
      {"Pets", 67, 360, {790, 1600}},           {"Reach level 15 to unlock", 46, 700, {540, 1700}},
      {"Well done!", 96, 820, {540, 520}},      {"New skin", 60, 580, {540, 900}},
      {"Next", 75, 460, {540, 1500}},           {"1250", 70, 300, {900, 120}},
      {"10", 100, 200, {540, 800}},             {"Level 12", 64, 380, {540, 200}},
  };
  return out;
}

cairo_surface_t* Surface() {
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1080, 1920);
}

// The old way: one toy face, squeezed sideways when too wide.
void ToyText(cairo_t* cr, cairo_font_face_t* face, const Label& l) {
  cairo_save(cr);
  cairo_translate(cr, l.at.x, l.at.y);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, l.size);
  cairo_text_extents_t te;
  cairo_text_extents(cr, l.text.c_str(), &te);
  double width = te.x_advance;
  if (width > l.width) cairo_scale(cr, l.width / width, 1);
  cairo_set_source_rgba(cr, 0.2, 0.15, 0.25, 1);
  cairo_move_to(cr, -width / 2, l.size * 0.73 / 2);
  cairo_show_text(cr, l.text.c_str());
  cairo_new_path(cr);
  cairo_restore(cr);
}

void BM_ToyText(benchmark::State& state) {
  cairo_surface_t* surface = Surface();
  cairo_t* cr = cairo_create(surface);
  cairo_font_face_t* bold =
      cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  const auto labels = BusiestScreen();
  for (auto _ : state) {
    for (const Label& l : labels) ToyText(cr, bold, l);
    cairo_surface_flush(surface);
  }
  cairo_font_face_destroy(bold);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_ToyText)->Unit(benchmark::kMicrosecond);

// Shaped and fitted by Pango; after the first frame every layout comes from the cache.
void BM_PangoText(benchmark::State& state) {
  cairo_surface_t* surface = Surface();
  cairo_t* cr = cairo_create(surface);
  const auto labels = BusiestScreen();
  for (auto _ : state) {
    for (const Label& l : labels) {
      TextStyle style;
      style.size = l.size;
      style.bold = true;
      style.align = TextAlign::Center;
      style.baseline = TextBaseline::Middle;
      style.maxWidth = l.width;
      style.maxHeight = l.size * 1.4f;
      DrawFittedText(cr, l.text, l.at, style, Color{0.2f, 0.15f, 0.25f, 1});
    }
    cairo_surface_flush(surface);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_PangoText)->Unit(benchmark::kMicrosecond);

// A label whose text changes every frame (the coin counter counting up) is shaped each time.
void BM_PangoTextReshaped(benchmark::State& state) {
  cairo_surface_t* surface = Surface();
  cairo_t* cr = cairo_create(surface);
  int coins = 0;
  for (auto _ : state) {
    TextStyle style;
    style.size = 70;
    style.bold = true;
    style.maxWidth = 300;
    DrawFittedText(cr, std::to_string(coins++), {900, 120}, style, Color{1, 1, 1, 1});
  }
  ClearTextLayouts();
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_PangoTextReshaped)->Unit(benchmark::kMicrosecond);

}  // namespace
