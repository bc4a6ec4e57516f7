// The main menu left alone, as the window runs it: a step of the game, the drawing collected, and
// the frame rasterised into a surface that keeps its pixels only when it differs from the last
// one, at the window's own pace (the full rate until only the idle beat moves, then the beat, with
// a look at the full rate every second). Timed over a second of frames, so the figure reads as the
// part of a core an idle menu costs (besides presenting and the window system's queues); with
// sprites and with every picture drawn, in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "support/game_view.h"

#include "engine/input/screen.h"
#include "engine/render/cairo_rasterizer.h"
#include "engine/render/frame_builder.h"
#include "engine/skeleton/skeleton_player.h"
#include "engine/ui/ui_draw.h"
#include "platform/sdl/frame_pacer.h"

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
  platform::CalmWatch calm;
  for (auto _ : state) {
    for (double second = 0; second < 1 - 1e-9;) {
      const float dt = calm.calm() ? 1.0f / SkeletonPlayer::kIdleFramesPerSecond : 1.0f / 60;
      second += dt;
      view.engine.Step(dt);
      FrameBuilder::BuildMain(view.engine.world(), w, h, list);
      ++frames;
      const bool changed = list.Signature() != shown;
      calm.Frame(false, changed);
      if (!changed) continue;
      shown = list.Signature();
      rasterizer.Draw(list, reinterpret_cast<uint8_t*>(pixels.data()), w, h, w * 4, true);
      ++drawn;
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["frames_per_second"] = double(frames) / double(state.iterations());
  state.counters["drawn_share"] = double(drawn) / double(frames);
  FrameBuilder::RemoveScreenLayer(&interface);
}
BENCHMARK(BM_IdleMainMenuSecond)->ArgName("sprites")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
