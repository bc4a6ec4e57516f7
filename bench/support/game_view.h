#pragma once

#include <filesystem>
#include <string>

#include "engine/base/log.h"
#include "engine/input/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "game/core/game_scenes.h"
#include "game/game_setup.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"

namespace hh::bench {

// The game view as the start-up leaves it, main menu up, on a phone's screen, with its own
// scratch data folder (named for the benchmark, so two never share one).
struct GameView {
  const std::filesystem::path dir;
  Engine engine;

  explicit GameView(const std::string& name) : dir(std::filesystem::temp_directory_path() / name) {
    std::filesystem::create_directories(dir);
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
    std::filesystem::remove_all(dir);
  }
};

}  // namespace hh::bench
