// A three-character level from the first touch to the win decision, headless: the drawing
// frames, the 3 s walk, physics contacts and the referee, as the game runs them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/runtime/engine.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "game/art/art_setup.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/draw/level_controller.h"
#include "game/gameplay/draw/level_loader.h"
#include "game/profile/user_config.h"

namespace {

namespace fs = std::filesystem;
using hh::game::LevelCheck;

// Each hint starts on its character and ends on a toilet of the same type, 9 units higher. The
// outer two bow out to x = -3.4 and 3.4 at mid-height, away from the blockers at -1.5 and 1.5.
constexpr const char* kLevel = R"({
  "characters": [
    {"ID": 0, "eTypeCharacter": "Male", "position": [-3, -4.5], "hint": [[-3, -4.5], [-3.4, 0], [-3, 4.5]]},
    {"ID": 1, "eTypeCharacter": "Female", "position": [0, -4.5], "hint": [[0, -4.5], [0, 4.5]]},
    {"ID": 2, "eTypeCharacter": "Male", "position": [3, -4.5], "hint": [[3, -4.5], [3.4, 0], [3, 4.5]]}
  ],
  "toilets": [
    {"eTypeToilet": "Male", "position": [-3, 4.5]},
    {"eTypeToilet": "Female", "position": [0, 4.5]},
    {"eTypeToilet": "Male", "position": [3, 4.5]}
  ],
  "blockers": [{"position": [-1.5, 0], "size": [0.4, 4]}, {"position": [1.5, 0], "size": [0.4, 4]}],
  "traps": [{"position": [0, -7], "size": [8, 0.5]}],
  "gold": [{"position": [0, 0]}]
})";

void BM_ThreeCharacterLevelToTheWin(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / "hurryhome-level-bench";
  fs::create_directories(dir);
  hh::DataFolder::Set(dir);
  // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
  // file closed before the loader is given its path.
  std::ofstream(dir / "Level901.json") << kLevel;
  hh::game::LevelLoader::NameLayers();
  hh::game::art::RegisterArt();
  hh::game::RegisterSoundTemplates();
  hh::game::LevelLoader::RegisterLevelFile((dir / "Level901.json").string(), "Level/Level901");
  hh::game::UserConfig::ResetInstance();
  hh::game::UserConfig::Instance().Init();
  hh::Screen::SetSize(1080, 1920);
  hh::Debug::SetLogEnabled(false);  // as players run it

  double simulated = 0, wall = 0;
  for (auto _ : state) {
    // Built anew each round, so no objects carry over from the level just played; manual timing
    // keeps this set-up out of the figure.
    hh::Engine engine;
    hh::Input::Reset();
    hh::game::UserConfig::Instance().SetCurLevel(901);
    LevelCheck::PlayLevel("Level/Level901", false);
    engine.Step(1.0f / 60);
    hh::Handle<hh::game::LevelController> level = hh::game::GameManager::Instance()->currentLevel;
    // A copy, so the lines stay valid while the drags below change the level.
    const auto lines = *LevelCheck::CurrentLevelSolution();

    const auto start = std::chrono::steady_clock::now();
    const float from = hh::Time::time();
    for (const auto& line : lines) LevelCheck::Drag(engine, line);
    while (level && !level->endGame) engine.Step(1.0f / 60);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The end of the game is not taken for a win: a level lost or gone turns the run into an error
    // instead of a misleading figure.
    if (!level || !level->won()) state.SkipWithError("the level was not won");
    simulated += hh::Time::time() - from;
    wall += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["game_s"] = simulated / double(state.iterations());
  // Seconds of game played per second of wall time: 6 s of game in 0.03 s gives 200. The test
  // avoids dividing by zero when nothing was timed.
  state.counters["x_realtime"] = wall > 0 ? simulated / wall : 0;
  // The directory goes last, once the preferences are closed and the data folder no longer points
  // into it.
  hh::PlayerPrefs::Close();
  hh::game::UserConfig::ResetInstance();
  hh::DataFolder::Set("");
  fs::remove_all(dir);
}
BENCHMARK(BM_ThreeCharacterLevelToTheWin)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
