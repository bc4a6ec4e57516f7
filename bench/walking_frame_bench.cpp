// The frame players see most: a level's characters walking their lines, in the room, under the
// in-game interface, built and rasterised as the window does it. With kept layers (the still room
// and interface copied from images, and only where the walkers were and are painted) and without
// them (every frame drawn whole), with sprites (each picture rasterised once at its screen scale and
// composited after) and with every picture drawn, in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
#include <vector>

#include "support/game_view.h"

#include "engine/input/screen.h"
#include "engine/render/cairo_rasterizer.h"
#include "engine/render/frame_builder.h"
#include "engine/ui/ui_draw.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/draw/level_controller.h"
#include "game/ui/main_menu.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_menu.h"

namespace {

using namespace hh;

constexpr float kFrame = 1.0f / 60;
// Level 18: two walkers, a door and its switch, gold, spikes. Bonus level 15: seven walkers, the
// busiest frame of the game.
struct Level {
  bool bonus;
  int number;
};
constexpr Level kLevels[] = {{false, 18}, {true, 15}};

// The game from its main menu into a level, its solution drawn, the characters set walking.
class WalkingLevel {
 public:
  WalkingLevel(int width, int height, Level level) : view_("hurryhome-walking-bench"), level_(level) {
    FrameBuilder::AddScreenLayer(&interface_);
    Screen::SetSize(width, height);
    Choose();
    auto* menu = dynamic_cast<game::MainMenu*>(game::UIManager::Instance()->mainMenu.get());
    if (!menu) return;
    menu->PressedPlayBtn();
    view_.engine.Run(1.5f);
    ok_ = SetOff();
  }

  bool ok() const { return ok_; }
  int walks() const { return walks_; }

  // One frame further into the walk; a walk that ended starts again. `draw` draws a frame, for the
  // frames of a new start: the window would have drawn them, so the walk begins with what the
  // window keeps from them.
  template <class Draw>
  void Step(Draw draw) {
    view_.engine.Step(kFrame);
    auto level = game::GameManager::Instance()->currentLevel;
    if (!level || level->endGame || !level->walking()) {
      Choose();  // a level won moves the player on
      game::GameManager::Instance()->LoadLevel();
      view_.engine.Run(0.5f);
      ok_ = SetOff();
      ++walks_;
      for (int i = 0; i < 3; ++i) {
        view_.engine.Step(kFrame);
        draw();
      }
    }
  }

  World& world() { return view_.engine.world(); }

 private:
  void Choose() {
    if (level_.bonus) {
      game::GameManager::Instance()->mode = game::Mode::Bonus;
      game::UserConfig::Instance().SetCurLevelBonus(level_.number);
    } else {
      game::UserConfig::Instance().SetCurLevel(level_.number);
    }
  }

  bool SetOff() {
    auto solution = game::LevelCheck::CurrentLevelSolution();
    if (!solution) return false;
    // The toilet offer a level may open first, declined.
    if (auto* offer = game::UIManager::Instance()->chooseToiletMenu.get())
      if (offer->gameObject()->activeSelf()) offer->Hide();
    view_.engine.Run(0.5f);
    for (const auto& line : *solution) game::LevelCheck::Drag(view_.engine, line);
    for (int i = 0; i < 30; ++i) {
      auto level = game::GameManager::Instance()->currentLevel;
      if (level && level->walking()) {
        view_.engine.Step(kFrame);  // under way, not on the first frame
        return true;
      }
      view_.engine.Step(kFrame);
    }
    return false;
  }

  bench::GameView view_;
  InterfaceLayer interface_;
  Level level_;
  bool ok_ = false;
  int walks_ = 1;
};

void BM_WalkingFrame(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  const Level level = kLevels[state.range(4)];
  WalkingLevel walk(w, h, level);
  if (!walk.ok()) {
    state.SkipWithError("the level did not start walking");
    return;
  }
  CairoRasterizer rasterizer;
  const bool layers = state.range(2) != 0;
  rasterizer.SetLayers(layers);
  rasterizer.SetSprites(state.range(3) != 0);
  std::vector<uint32_t> pixels(size_t(w) * size_t(h));
  DrawList list;
  size_t drawn = 0, kept = 0;
  double building = 0;  // seconds, over the timed frames
  auto draw = [&] {
    const auto start = std::chrono::steady_clock::now();
    FrameBuilder::BuildMain(walk.world(), w, h, list);
    building += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // As the window draws into its own surface, which keeps the last frame.
    rasterizer.Draw(list, reinterpret_cast<uint8_t*>(pixels.data()), w, h, w * 4, layers);
  };
  for (int i = 0; i < 3; ++i) walk.Step(draw), draw();
  building = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const double before = building;
    walk.Step(draw);
    building = before;  // a new start's frames are not timed
    state.ResumeTiming();
    draw();
    benchmark::DoNotOptimize(pixels.data());
    if (!walk.ok()) {
      state.SkipWithError("a walk started again did not set off");
      break;
    }
    drawn += rasterizer.lastFrameWork().drawn;
    kept += rasterizer.lastFrameWork().fromLayers;
  }
  // How much of each frame was drawn rather than copied.
  state.counters["drawn"] = benchmark::Counter(double(drawn), benchmark::Counter::kAvgIterations);
  state.counters["kept"] = benchmark::Counter(double(kept), benchmark::Counter::kAvgIterations);
  state.counters["walks"] = walk.walks();
  const SpriteCache::Stats sprites = rasterizer.spriteStats();
  state.counters["sprite_misses"] = double(sprites.misses);
  state.counters["sprite_kb"] = double(sprites.bytes) / 1024;
  // The part of a frame spent collecting the drawing, in milliseconds.
  state.counters["build_ms"] = benchmark::Counter(building * 1000, benchmark::Counter::kAvgIterations);
}
// Every size, layers on and off, sprites on and off, for both levels.
void WalkingArgs(benchmark::internal::Benchmark* b) {
  for (int level = 0; level < 2; ++level)
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
      for (int layers = 0; layers < 2; ++layers)
        for (int sprites = 0; sprites < 2; ++sprites) b->Args({w, h, layers, sprites, level});
}
BENCHMARK(BM_WalkingFrame)
    ->ArgNames({"w", "h", "layers", "sprites", "bonus15"})
    ->Apply(WalkingArgs)
    ->Unit(benchmark::kMillisecond);

}  // namespace
