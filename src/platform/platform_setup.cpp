/*
 * Connects the game to the runner, the window and the tools by filling the hook table, and owns
 * the desktop services of the current run. InstallPlatform has to come before any hook is called;
 * it stores functions and starts no game itself. A played run then goes through hooks.start, which
 * sets up data folder, preferences, texts, services, screen and adverts in that order before a
 * level or the first scene is loaded. The tool hooks written out here skip that path, register the
 * game themselves and return an exit code. ShutdownPlatform lets the services go at the end.
 */
#include "platform/platform_setup.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/input/viewport.h"
#include "engine/render/cairo_rasterizer.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/ui/string_table.h"
#include "game/core/game_scenes.h"
#include "game/game_setup.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/draw/level_generator.h"
#include "game/gameplay/draw/level_score.h"
#include "game/services/zorv_bridge.h"
#include "game/ui/level_view.h"
#include "game/ui/ui_manager.h"
#include "platform/analytics_report_command.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/ui_tap.h"
#include "platform/hooks.h"
#include "platform/render_levels.h"
#include "platform/sdl/window_app.h"
#include "platform/services/desktop_services.h"
#include "platform/services/house_ad_network.h"

namespace hh::platform {
namespace {

// An installed game keeps its data in <prefix>/share/hurryhome beside <prefix>/bin; a game run
// from its build tree reads the source tree's assets. HH_ASSETS overrides both.
void UseInstalledAssets() {
  // An empty HH_ASSETS counts as not set.
  if (const char* env = std::getenv("HH_ASSETS"); env && *env) return;
  std::error_code ec;
  // The link points at the running program itself, so the answer does not depend on the working
  // directory or on how the game was called. Where it cannot be read, the assets folder stays as
  // it was.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return;
  // The first parent_path drops the program's name and the second its folder: /usr/bin/hurryhome
  // becomes /usr, and then /usr/share/hurryhome/assets.
  const std::filesystem::path installed = exe.parent_path().parent_path() / "share" / "hurryhome" / "assets";
  // Looking for the levels folder inside keeps a build tree, which has no such neighbour, on its
  // own assets. With ec passed in, a missing folder gives false and throws nothing.
  if (std::filesystem::is_directory(installed / "levels", ec)) Resources::SetAssetsDir(installed.string());
}
// The outside services of the run being played; made anew for each start.
std::unique_ptr<DesktopServices> g_services;

// The --pref values, written before anything reads the profile.
std::string ApplyPrefs(const LaunchOptions& options) {
  // Applied in the order given, so a key named twice ends with its last value. The first bad value
  // stops the loop, but the ones before it are already written.
  for (const auto& p : options.prefs) {
    if (p.kind == "string") {
      PlayerPrefs::SetString(p.key, p.value);
      continue;
    }
    char* end = nullptr;
    if (p.kind == "int") {
      const long v = std::strtol(p.value.c_str(), &end, 10);
      // strtol leaves end at the first character it did not use, so "12a" is caught by *end. An
      // empty value needs its own test: end then points at the closing zero, just as after a good
      // number.
      if (p.value.empty() || *end) return "--pref " + p.key + ": \"" + p.value + "\" is not a whole number";
      PlayerPrefs::SetInt(p.key, int(v));
    } else {
      const float v = std::strtof(p.value.c_str(), &end);
      if (p.value.empty() || *end) return "--pref " + p.key + ": \"" + p.value + "\" is not a number";
      PlayerPrefs::SetFloat(p.key, v);
    }
  }
  return "";
}

}  // namespace

// The asset folder is settled first, before anything can load from it. The hooks run later, long
// after this returns, so the lambdas capture nothing and get what they need through their
// arguments or from globals.
void InstallPlatform() {
  UseInstalledAssets();
  auto& hooks = Hooks();
  sdk::AdNetwork::Install(&HouseAdNetwork::Instance());
  // Comes before the assignments below, which would replace any hook of the same name that it set.
  InstallWindowHooks(hooks);
  // The engine is local and lives until the lambda returns, so the level is built, stepped and
  // drawn while it exists. A failure in playing or drawing gives exit code 1.
  hooks.renderLevel = [](const LaunchOptions& options) {
    Engine engine;
    Screen::SetSize(options.screenWidth, options.screenHeight);
    game::RegisterGame();
    if (std::string error = game::LevelCheck::PlayLevel(options.renderLevel); !error.empty()) {
      std::fprintf(stderr, "hurryhome: --render-level %s: %s\n", options.renderLevel.c_str(), error.c_str());
      return 1;
    }
    engine.Step(1.0f / 60);  // one frame, so everything has woken and placed itself
    if (std::string error = RenderFrameToPng(options.renderOut, options.screenWidth, options.screenHeight);
        !error.empty()) {
      std::fprintf(stderr, "hurryhome: %s\n", error.c_str());
      return 1;
    }
    return 0;
  };
  hooks.renderLevels = RenderLevels;
  hooks.playScript = RunScript;
  hooks.analyticsReport = ReportAnalytics;
  hooks.start = [](const LaunchOptions& options) -> std::string {
    // Has to come before ApplyPrefs, since the preferences live in the data folder.
    DataFolder::Set(options.dataDir,
                    options.scratchData ? DataFolder::Durability::Scratch : DataFolder::Durability::Synced);
    if (std::string error = ApplyPrefs(options); !error.empty()) return error;
    // Headless runs read the same texts on every machine, whatever its locale.
    if (options.language.ends_with(".json"))
      StringTable::LoadFile(options.language);
    else
      StringTable::Load(
          options.language.empty() && options.mode != LaunchOptions::Mode::Window ? "en" : options.language);
    // Emptied first on purpose: a plain assignment would build the new services while the old ones
    // still existed, and destroy the old only afterwards.
    g_services.reset();
    g_services = std::make_unique<DesktopServices>(options);
    // A screen wider than a tablet shows the game pillarboxed, as the window does.
    const Viewport view = Viewport::For(options.screenWidth, options.screenHeight);
    // From here on the game sees the viewport's size, which may be narrower than the screen asked
    // for.
    Screen::SetSize(view.width, view.height);
    game::RegisterGame();
    // A mode named by --ads wins. Without one the window gets Fill and every other mode Quiet.
    const auto ads = HouseAdNetwork::ParseMode(options.ads);
    HouseAdNetwork::Instance().SetMode(ads ? *ads
                                       : options.mode == LaunchOptions::Mode::Window
                                           ? HouseAdNetwork::Mode::Fill
                                           : HouseAdNetwork::Mode::Quiet);
    // The services come first, so the start-up finds them with the launch's choices made.
    game::BuildServices();
    // Possible only once BuildServices has run, and done before Init or the first scene so that
    // both find the choice made.
    if (game::ZorvBridge* bridge = game::ZorvBridge::instance()) bridge->makeVideoQC = options.videoCapture;
    if (!options.level.empty()) {
      game::BuildLevelView();
      // A level played straight away skips the start-up, all but the adverts it asks for.
      if (game::ZorvBridge* bridge = game::ZorvBridge::instance()) bridge->Init();
      // The level takes the place of the first scene: this branch returns without reaching
      // LoadScene(0), and an error comes back with the level's name in front.
      if (std::string error = game::LevelCheck::PlayLevel(options.level); !error.empty())
        return "--level " + options.level + ": " + error;
      // Shown once the level set its counter, so the label names the level being played.
      if (game::UIManager* ui = game::UIManager::instance()) ui->ShowIngameMenu();
      return "";
    }
    if (SceneManager::sceneCount() > 0) SceneManager::LoadScene(0);
    return "";
  };
  hooks.pointer = Input::FeedPointer;
  // World points lie in the plane z = 0, and the depth of the result is dropped. Without a main
  // camera the point comes back unchanged, still in world units.
  hooks.worldToScreen = [](glm::vec2 world) {
    Camera* cam = Camera::main();
    return cam ? glm::vec2(cam->WorldToScreenPoint({world, 0})) : world;
  };
  hooks.backKey = [] { Input::FeedBack(); };
  // Any other name, a capital "H" included, does nothing and reports nothing.
  hooks.key = [](const std::string& key) {
    if (key == "h") Input::FeedKey(KeyCode::H);
    if (key == "d") Input::FeedKey(KeyCode::D);
    if (key == "a") Input::FeedKey(KeyCode::A);
  };
  // A word ParseMode does not know leaves the current mode as it is.
  hooks.setAds = [](const std::string& mode) {
    if (auto m = HouseAdNetwork::ParseMode(mode)) HouseAdNetwork::Instance().SetMode(*m);
  };
  hooks.tap = TapControl;
  hooks.solution = [] { return game::LevelCheck::CurrentLevelSolution(); };
  hooks.generateLevels = [](const LaunchOptions& options) {
    // The candidates' plays warn as a player's would; the tool's report is its own lines.
    Debug::SetLogEnabled(false);
    Debug::SetStderrEcho(false);
    game::RegisterGame();
    const auto kind = game::LevelGenerator::ParseKind(options.generateKind);
    if (!kind) return 2;
    // Without --seed every run starts from seed 1, not from a random one.
    const unsigned long long seed = options.seed.value_or(1);
    // Kept in a named variable so that it lasts until the lambda returns and covers the whole
    // batch.
    game::LevelCheck::ScratchData scratch;
    const auto batch = game::LevelGenerator::Generate(
        *kind, options.generateCount, seed, options.outDir,
        [](const std::string& file) { std::printf("%s\n", file.c_str()); });
    const size_t kept = batch.files.size();
    // With 10 kept from 25 candidates in 5 s this prints 2.5 tried per kept and 120 a minute. The
    // two conditions print 0 instead of dividing by zero when nothing was kept or no time was
    // measured.
    std::printf("generated: %zu of %d %s levels kept from %ld candidates (%.1f tried per kept) in %.1f s, "
                "%.0f a minute\n",
                kept, options.generateCount, options.generateKind.c_str(), batch.tried,
                kept ? double(batch.tried) / double(kept) : 0.0, batch.seconds,
                batch.seconds > 0 ? double(kept) * 60 / batch.seconds : 0.0);
    // Fewer levels than asked for is a failure, even though those kept have been written; exit
    // code 2 above is for an unknown kind.
    return kept == size_t(options.generateCount) ? 0 : 1;
  };
  hooks.scoreLevels = [](const LaunchOptions& options) {
    Debug::SetLogEnabled(false);
    Debug::SetStderrEcho(false);
    game::RegisterGame();
    game::LevelCheck::ScratchData scratch;
    const std::vector<game::LevelScore> scores = game::LevelScore::OfFolder(options.scoreDir);
    if (scores.empty()) {
      std::fprintf(stderr, "hurryhome: --score-levels %s: no Level<N>.json there\n", options.scoreDir.c_str());
      return 1;
    }
    const double rho = game::LevelScore::RankCorrelation(scores);
    int failed = 0;
    if (options.json) {
      // The ordered kind of JSON keeps keys as inserted, so file comes first in each entry. An
      // entry then has either an error or a score with its features, never both.
      nlohmann::ordered_json out = nlohmann::ordered_json::array();
      for (const auto& s : scores) {
        nlohmann::ordered_json o = {{"file", s.file}};
        if (!s.error.empty()) {
          o["error"] = s.error;
        } else {
          // Rounds to three decimals: 0.12345 becomes 123.45, then 123, then 0.123.
          o["score"] = std::round(s.score * 1000) / 1000;
          o["features"] = s.features;
        }
        out.push_back(o);
      }
      std::printf("%s\n", nlohmann::ordered_json{{"levels", out}, {"spearman", rho}}.dump(2).c_str());
    } else {
      for (const auto& s : scores) {
        if (!s.error.empty()) {
          std::printf("%s: %s\n", s.file.c_str(), s.error.c_str());
          ++failed;
          continue;
        }
        std::string line;
        for (const auto& [name, value] : s.features) {
          char buf[64];
          // Rounded to two decimals first; %g then drops trailing zeros, so 1.234 prints as 1.23
          // and 2.0 as 2.
          std::snprintf(buf, sizeof buf, " %s=%g", name.c_str(), std::round(value * 100) / 100);
          line += buf;
        }
        std::printf("%s: %.2f%s\n", s.file.c_str(), s.score, line.c_str());
      }
      // How well the score follows the files' own order, the ramp their maker chose.
      std::printf("score: %zu levels; rank correlation with their numbers (Spearman) %.3f\n", scores.size(), rho);
    }
    // The text branch counted its failures while printing, so they are counted here only for JSON;
    // counting in both would take each file twice.
    if (options.json)
      for (const auto& s : scores) failed += s.error.empty() ? 0 : 1;
    return failed ? 1 : 0;
  };
  hooks.checkLevels = [](const LaunchOptions&) {
    Debug::SetLogEnabled(false);  // the report is the failures, not the game's chatter
    const auto began = std::chrono::steady_clock::now();
    // The counter covers the whole process, so only its growth belongs to this check: from 1200 to
    // 4800 is 3600 s of play, and in 12 s of wall time that is 300x.
    const double playedBefore = Time::playedInProcess();
    game::RegisterGame();
    const auto failures = game::LevelCheck::CheckLevels();
    const double played = Time::playedInProcess() - playedBefore;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Failures go to standard error and the summary line to standard output, so the two can be
    // told apart.
    for (const auto& f : failures) std::fprintf(stderr, "%s\n", f.c_str());
    size_t levels = 0;
    // The total is taken from these folders and not from the check itself, so a new level folder
    // has to be added here to be counted.
    for (const char* folder : {"Level", "LevelBonus", "LevelPet", "RopeRescue"})
      levels += Resources::List(folder).size();
    // How much faster than a player the check plays, so a slow-down shows in CI's log.
    std::printf("level check: %zu levels, %zu failed; %.0f s of play in %.2f s, %.0fx real time\n", levels,
                failures.size(), played, wall, wall > 0 ? played / wall : 0.0);
    return failures.empty() ? 0 : 1;
  };
}

// Destroys the services at a chosen moment instead of during the program's static clean-up, whose
// order across source files is not fixed. Does nothing if no run was started; the hooks stay
// filled.
void ShutdownPlatform() {
  g_services.reset();
}

}  // namespace hh::platform
