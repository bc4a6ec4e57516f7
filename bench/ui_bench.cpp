// The game view as the start-up leaves it, main menu up: the interface layout a frame asks for
// (nothing changed, so nothing to place) beside the full layout every frame used to run, and the
// whole interface drawn into a list. Then a level being walked with every menu built and hidden,
// the frame the layout used to dominate, and a finger held down over it.
#include <benchmark/benchmark.h>

#include "support/game_view.h"

#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/draw/level_controller.h"
#include "game/profile/user_config.h"

namespace {

using namespace hh;

void BM_LayoutGameView(benchmark::State& state) {
  bench::GameView view("hurryhome-ui-bench");
  for (auto _ : state) Canvas::LayoutAll();
}
BENCHMARK(BM_LayoutGameView)->Unit(benchmark::kMicrosecond);

// What every frame paid before layouts waited for a change: every rectangle, hidden menus too.
void BM_LayoutGameViewInFull(benchmark::State& state) {
  bench::GameView view("hurryhome-ui-bench");
  for (auto _ : state) Canvas::LayoutAllInFull();
}
BENCHMARK(BM_LayoutGameViewInFull)->Unit(benchmark::kMicrosecond);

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

// One simulation step while the characters walk, in the game view with a level loaded through
// the menus' own path; the solution is drawn again (untimed) whenever a walk ends. Argument 1
// adds the full layout every frame used to run, for the same-run ratio.
void BM_WalkingFrame(benchmark::State& state) {
  const bool inFull = state.range(0) != 0;
  bench::GameView view("hurryhome-ui-bench");
  Handle<game::LevelController> level;
  auto start = [&] {
    Input::Reset();
    if (!game::LevelCheck::PlayLevel("Level/Level18", false).empty()) return false;
    view.engine.Step(1.0f / 60);
    level = game::GameManager::Instance()->currentLevel;
    auto lines = game::LevelCheck::CurrentLevelSolution();
    if (!level || !lines) return false;
    for (const auto& line : *lines) game::LevelCheck::Drag(view.engine, line);
    return bool(level) && !level->endGame;
  };
  if (!start()) {
    state.SkipWithError("the level did not start walking");
    return;
  }
  for (auto _ : state) {
    if (!level || level->endGame) {
      state.PauseTiming();
      const bool ok = start();
      state.ResumeTiming();
      if (!ok) {
        state.SkipWithError("the level did not start walking");
        break;
      }
    }
    view.engine.Step(1.0f / 60);
    if (inFull) Canvas::LayoutAllInFull();
  }
}
BENCHMARK(BM_WalkingFrame)->ArgName("full_layout")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A finger held down over the level and wiggled: every frame the characters ask whether the
// interface is under it, and the pointer is routed to the interface.
void BM_FingerDownFrame(benchmark::State& state) {
  bench::GameView view("hurryhome-ui-bench");
  Input::Reset();
  if (!game::LevelCheck::PlayLevel("Level/Level18", false).empty()) {
    state.SkipWithError("the level did not load");
    return;
  }
  view.engine.Step(1.0f / 60);
  const glm::vec2 at{540, 1500};
  Input::FeedPointer({0, TouchPhase::Began, at});
  view.engine.Step(1.0f / 60);
  float side = 1;
  for (auto _ : state) {
    side = -side;
    Input::FeedPointer({0, TouchPhase::Moved, at + glm::vec2(side, 0)});
    view.engine.Step(1.0f / 60);
  }
}
BENCHMARK(BM_FingerDownFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
