// The main menu left alone, as the window runs it: a step of the game, the drawing collected, and
// the frame rasterised into a surface that keeps its pixels only when it differs from the last
// one. Timed over a second of frames, so the figure reads as the part of a core an idle menu
// costs (besides presenting); with sprites and with every picture drawn, in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "support/game_view.h"

#include "engine/input/screen.h"
#include "engine/render/cairo_rasterizer.h"
#include "engine/render/frame_builder.h"
#include "engine/ui/ui_draw.h"

namespace {

using namespace hh;

void BM_IdleMainMenuSecond(benchmark::State& state) {
  const int w = 540, h = 960;
  bench::GameView view("hurryhome-idle-menu-bench");
  InterfaceLayer interface;
  FrameBuilder::AddScreenLayer(&interface);
  Screen::SetSize(w, h);
  view.engine.Run(2);  // past the start-up's tweens
  CairoRasterizer rasterizer;
  rasterizer.SetSprites(state.range(0) != 0);
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  DrawList list;
  uint64_t shown = 0;
  size_t drawn = 0, frames = 0;
  for (auto _ : state) {
    for (int i = 0; i < 60; ++i) {
      view.engine.Step(1.0f / 60);
      FrameBuilder::BuildMain(view.engine.world(), w, h, list);
      ++frames;
      if (list.Signature() == shown) continue;
      shown = list.Signature();
      rasterizer.Draw(list, reinterpret_cast<uint8_t*>(pixels.data()), w, h, w * 4, true);
      ++drawn;
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["drawn_share"] = double(drawn) / double(frames);
  FrameBuilder::RemoveScreenLayer(&interface);
}
BENCHMARK(BM_IdleMainMenuSecond)->ArgName("sprites")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
