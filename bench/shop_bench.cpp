// Opening the skin shop and the decoration rooms for the first time: the template builds every
// item with its rig preview, the first frame starts and poses them, and the interface is drawn. The tap
// should feel instant: under 8 ms each.
#include <benchmark/benchmark.h>

#include "support/game_view.h"

#include "engine/render/draw_list.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_draw.h"
#include "game/profile/user_config.h"
#include "game/ui/ui_manager.h"

namespace {

using namespace hh;

// Each round forgets the built menu, so every open is a first one.
void FirstOpen(benchmark::State& state, void (game::UIManager::*show)(),
               Handle<game::UIMenu> game::UIManager::*cache) {
  bench::GameView view("hurryhome-shop-bench");
  game::UIManager* ui = game::UIManager::Instance();
  DrawList list;
  for (auto _ : state) {
    (ui->*show)();
    view.engine.Step(1.0f / 60);
    list.Clear();
    DrawUserInterface(list, 1920);
    benchmark::DoNotOptimize(list.commands().size());
    state.PauseTiming();
    if (game::UIMenu* menu = (ui->*cache).get()) Destroy(menu->gameObject());
    (ui->*cache).reset();
    view.engine.Step(1.0f / 60);
    state.ResumeTiming();
  }
}

void BM_FirstOpenSkinMenu(benchmark::State& state) {
  FirstOpen(state, &game::UIManager::ShowSkinMenu, &game::UIManager::skinMenu);
}
BENCHMARK(BM_FirstOpenSkinMenu)->Unit(benchmark::kMillisecond);

void BM_FirstOpenDecorMenu(benchmark::State& state) {
  FirstOpen(state, &game::UIManager::ShowDecorMenu, &game::UIManager::decorMenu);
}
BENCHMARK(BM_FirstOpenDecorMenu)->Unit(benchmark::kMillisecond);

}  // namespace
