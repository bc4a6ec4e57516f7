// A shipped level's frame at phone size, drawn as the window draws it: the room behind the play,
// then the pieces and people. Compare with the room hidden to see what the room costs.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/log.h"
#include "engine/input/screen.h"
#include "engine/render/cairo_rasterizer.h"
#include "engine/render/frame_builder.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "game/core/game_manager.h"
#include "game/game_setup.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/draw/level_controller.h"

namespace {

// One level of each room: bathroom, party, garden.
constexpr const char* kLevels[] = {"Level/Level18", "LevelBonus/Level5", "LevelPet/Level3"};

void BM_LevelFrameInItsRoom(benchmark::State& state) {
  const char* path = kLevels[state.range(0)];
  const bool room = state.range(1) != 0;
  hh::Debug::SetLogEnabled(false);
  hh::Engine engine;
  hh::Screen::SetSize(540, 960);
  hh::game::RegisterGame();
  if (!hh::game::LevelCheck::PlayLevel(path).empty()) {
    state.SkipWithError("the level did not load");
    return;
  }
  engine.Step(1.0f / 60);
  auto level = hh::game::GameManager::Instance()->currentLevel;
  if (hh::Object* backdrop = level ? level->gameObject()->Find("Backdrop") : nullptr)
    backdrop->SetActive(room);
  constexpr int kW = 540, kH = 960;
  std::vector<uint32_t> pixels(size_t(kW) * kH);
  hh::CairoRasterizer rasterizer;
  // The same list every time would otherwise be one kept layer: time the frame drawn whole.
  rasterizer.SetLayers(false);
  hh::DrawList list;
  for (auto _ : state) {
    hh::FrameBuilder::BuildMain(engine.world(), kW, kH, list);
    rasterizer.Draw(list, reinterpret_cast<uint8_t*>(pixels.data()), kW, kH, kW * 4);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_LevelFrameInItsRoom)
    ->ArgNames({"level", "room"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
