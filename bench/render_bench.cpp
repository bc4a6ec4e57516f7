/*
 * Times a made-up level frame from scene to pixels at two window sizes, and writes one such frame
 * to a PNG. The scene is built once per run from two registered pictures, some lines and some
 * text, and nothing in it moves. Each timed round rebuilds the draw list from the engine's world
 * and then rasterises it, so the figure holds both costs. The engine lives inside the scene
 * object, which therefore has to outlast the loop.
 */
#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/render/cairo_rasterizer.h"
#include "engine/render/frame_builder.h"
#include "engine/render/line_renderer.h"
#include "engine/render/picture_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace {

using namespace hh;

// A figure about as busy as a character: head, hair, body, limbs, face.
Picture Figure(Color shirt) {
  Picture p("Bench/Figure");
  StrokeStyle outline{Color::Hex(0x2b2b3a), 0.06f};
  p.FillAndStroke(Path().RoundedRect({-0.35f, -0.4f}, {0.7f, 0.9f}, 0.2f), shirt, outline);
  p.FillAndStroke(Path().Circle({0, 0.85f}, 0.38f), Color::Hex(0xf6d2b0), outline);
  p.Fill(Path().Arc({0, 0.9f}, 0.4f, 0.2f, 2.9f).Close(), Color::Hex(0x5a3a22));
  p.Fill(Path().Circle({-0.13f, 0.85f}, 0.05f), Color::Black());
  p.Fill(Path().Circle({0.13f, 0.85f}, 0.05f), Color::Black());
  p.Stroke(Path().Arc({0, 0.75f}, 0.12f, 3.6f, 5.8f), {Color::Hex(0x8a3030), 0.04f});
  // The sign of x mirrors the arm: for 0.45 it starts at 0.36, bends towards 0.54 and ends at
  // 0.45.
  for (float x : {-0.45f, 0.45f})
    p.Stroke(Path().MoveTo({x * 0.8f, 0.35f}).QuadTo({x * 1.2f, 0.0f}, {x, -0.3f}),
             {Color::Hex(0xf6d2b0), 0.14f});
  for (float x : {-0.17f, 0.17f})
    p.Stroke(Path().MoveTo({x, -0.4f}).LineTo({x, -0.95f}), {Color::Hex(0x30407a), 0.18f});
  return p;
}

// Registers the pictures before any sprite names them, then fills the world. Sorting orders put
// blocks at the default, figures at 5, lines at 10 and text at 20.
class LevelFrame {
 public:
  LevelFrame() {
    Picture block("Bench/Block");
    block.FillAndStroke(Path().RoundedRect({-0.5f, -0.5f}, {1, 1}, 0.15f), Color::Hex(0x8fa3b8),
                        {Color::Hex(0x4a5a6a), 0.05f});
    block.Fill(Path().RoundedRect({-0.4f, 0.1f}, {0.8f, 0.3f}, 0.1f), Color(1, 1, 1, 0.25f));
    PictureRegistry::Register("Bench/Block", std::move(block));
    PictureRegistry::Register("Bench/Figure", Figure(Color::Hex(0x3d8fd8)));

    for (int i = 0; i < 40; ++i) {
      Object* o = Object::Create("block");
      // Eight columns by five rows: block 39 is column 7, row 4, at (3.7, 5.4).
      o->SetPosition({-4 + float(i % 8) * 1.1f, -7 + float(i / 8) * 3.1f, 0});
      // Widths cycle through 1, 1.3 and 1.6 while columns are 1.1 apart, so neighbours in a row
      // overlap and their pixels are painted more than once.
      o->SetLocalScale({1 + float(i % 3) * 0.3f, 0.6f, 1});
      o->AddComponent<SpriteRenderer>()->SetSprite("Bench/Block");
    }
    for (int i = 0; i < 4; ++i) {
      Object* o = Object::Create("figure");
      o->SetPosition({-3 + float(i) * 2, 5, 0});
      auto* s = o->AddComponent<SpriteRenderer>();
      s->SetSprite("Bench/Figure");
      s->sortingOrder = 5;
    }
    for (int l = 0; l < 3; ++l) {
      Object* o = Object::Create("line");
      auto* line = o->AddComponent<LineRenderer>();
      std::vector<glm::vec3> pts;
      for (int i = 0; i < 100; ++i) {
        // Dividing by 99, not 100, makes the last of the 100 points land on t = 1, at x = 4.
        float t = float(i) / 99;
        // The index l shifts the wave's phase and lifts it by 0.8, so the three lines cross the
        // blocks on different paths.
        pts.push_back({-4 + 8 * t, 4 - 10 * t + std::sin(t * 12 + float(l)) * 1.2f + float(l) * 0.8f, 0});
      }
      line->SetPositions(pts);
      line->startWidth = line->endWidth = 0.18f;
      line->material.color = Color::Hex(l == 0 ? 0x2f7de1 : l == 1 ? 0xe14f7d : 0x44aa55);
      line->sortingOrder = 10;
    }
    for (const char* text : {"Level 12", "3", "HP 5"}) {
      Object* o = Object::Create("text");
      o->SetPosition({0, 7, 0});
      auto* t = o->AddComponent<TextRenderer>();
      t->text = text;
      t->fontSize = 0.6f;
      t->sortingOrder = 20;
    }
  }

  // Though declared last, it is constructed before the constructor's body runs, so the objects
  // created there have an engine.
  Engine engine;
};

void BM_LevelFrame(benchmark::State& state) {
  LevelFrame level;
  const int w = int(state.range(0)), h = int(state.range(1));
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  CairoRasterizer rasterizer;
  // The same list every time would otherwise be one kept layer: time the frame drawn whole.
  rasterizer.SetLayers(false);
  DrawList list;
  // Only the pixel size differs between the two runs: 1080 x 1920 shows the same view with four
  // times the pixels of 540 x 960.
  CameraView view{{0, 0}, 8, w, h};
  for (auto _ : state) {
    FrameBuilder::Build(level.engine.world(), view, list);
    rasterizer.Draw(list, reinterpret_cast<uint8_t*>(pixels.data()), w, h, w * 4);
    benchmark::DoNotOptimize(pixels.data());
  }
}
void BM_LevelFrameSnapshot(benchmark::State& state) {
  LevelFrame level;
  for (auto _ : state) RenderFrameToPng("/tmp/hh_render_bench.png", 540, 960);
}
// A single iteration, so the file is written once and the time is one sample, not an average.
BENCHMARK(BM_LevelFrameSnapshot)->Iterations(1);

BENCHMARK(BM_LevelFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
