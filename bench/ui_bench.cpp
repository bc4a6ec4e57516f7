// The game view as the start-up leaves it, main menu up: the interface layout and the whole
// interface drawn into a list, the work every frame does for the menus.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/input/screen.h"
#include "engine/render/draw_list.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw.h"
#include "game/core/game_scenes.h"
#include "game/game_setup.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"

namespace {

namespace fs = std::filesystem;
using namespace hh;

struct GameView {
  const fs::path dir = fs::temp_directory_path() / "hurryhome-ui-bench";
  Engine engine;

  GameView() {
    fs::create_directories(dir);
    DataFolder::Set(dir);
    Debug::SetLogEnabled(false);
    Screen::SetSize(1080, 1920);
    game::RegisterGame();
    game::UserConfig::ResetInstance();
    game::UserConfig::Instance().Init();
    Object::Create("ZorvBridge")->AddComponent<game::ZorvBridge>();
    Object* view = Object::Create("scene2");
    view->SetActive(false);
    game::BuildGameView(view);
    view->SetActive(true);
    engine.Run(0.5f);
  }
  ~GameView() {
    PlayerPrefs::Close();
    game::UserConfig::ResetInstance();
    DataFolder::Set("");
    fs::remove_all(dir);
  }
};

void BM_LayoutGameView(benchmark::State& state) {
  GameView view;
  for (auto _ : state) Canvas::LayoutAll();
}
BENCHMARK(BM_LayoutGameView)->Unit(benchmark::kMicrosecond);

void BM_DrawGameViewInterface(benchmark::State& state) {
  GameView view;
  DrawList list;
  for (auto _ : state) {
    list.Clear();
    DrawUserInterface(list, 1920);
    benchmark::DoNotOptimize(list.commands().size());
  }
}
BENCHMARK(BM_DrawGameViewInterface)->Unit(benchmark::kMicrosecond);

void BM_IdleGameViewFrame(benchmark::State& state) {
  GameView view;
  for (auto _ : state) view.engine.Step(1.0f / 60);
}
BENCHMARK(BM_IdleGameViewFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
