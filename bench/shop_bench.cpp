// Opening the skin shop and the decoration rooms for the first time: the template builds every
// item with its rig preview, the first frame starts and poses them, and the interface is drawn. The tap
// should feel instant: under 8 ms each.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/input/screen.h"
#include "engine/render/draw_list.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/ui_draw.h"
#include "game/core/game_scenes.h"
#include "game/game_setup.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "game/ui/ui_manager.h"

namespace {

namespace fs = std::filesystem;
using namespace hh;

struct GameView {
  const fs::path dir = fs::temp_directory_path() / "hurryhome-shop-bench";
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

// Each round forgets the built menu, so every open is a first one.
void FirstOpen(benchmark::State& state, void (game::UIManager::*show)(),
               Handle<game::UIMenu> game::UIManager::*cache) {
  GameView view;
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
