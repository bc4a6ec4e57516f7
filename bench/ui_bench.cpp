// The game view as the start-up leaves it, main menu up: the interface layout and the whole
// interface drawn into a list, the work every frame does for the menus.
#include <benchmark/benchmark.h>

#include "support/game_view.h"

#include "engine/render/draw_list.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw.h"
#include "game/profile/user_config.h"

namespace {

using namespace hh;

void BM_LayoutGameView(benchmark::State& state) {
  bench::GameView view("hurryhome-ui-bench");
  for (auto _ : state) Canvas::LayoutAll();
}
BENCHMARK(BM_LayoutGameView)->Unit(benchmark::kMicrosecond);

void BM_DrawGameViewInterface(benchmark::State& state) {
  bench::GameView view("hurryhome-ui-bench");
  DrawList list;
  for (auto _ : state) {
    list.Clear();
    DrawUserInterface(list, 1920);
    benchmark::DoNotOptimize(list.commands().size());
  }
}
BENCHMARK(BM_DrawGameViewInterface)->Unit(benchmark::kMicrosecond);

void BM_IdleGameViewFrame(benchmark::State& state) {
  bench::GameView view("hurryhome-ui-bench");
  for (auto _ : state) view.engine.Step(1.0f / 60);
}
BENCHMARK(BM_IdleGameViewFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
