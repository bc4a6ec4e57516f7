/*
 * Plays each level of every listed folder in turn and saves two pictures of it, before and after
 * its solution is drawn, with a contact sheet per folder. The scratch data folder and the screen
 * size are set before any level loads, so playing writes nothing into the real profile. A failure
 * is counted and the loop goes on to the next level; the count decides the exit code.
 */
#include "platform/render_levels.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/cairo_rasterizer.h"
#include "engine/render/contact_sheet.h"
#include "engine/runtime/engine.h"
#include "engine/scene/resources.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "game/game_setup.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/draw/level_loader.h"
#include "game/gameplay/rope/rope_level_loader.h"
#include "game/profile/user_config.h"

namespace hh::platform {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;
// Ten levels a row, each as its first frame beside its solved one.
constexpr int kLevelsPerRow = 10;
constexpr int kThumbWidth = 135, kThumbHeight = 240;

std::vector<uint32_t> Frame(int width, int height) {
  std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0);
  // Each pixel is one 32-bit value, so the row stride is width * 4 bytes: 4320 for a width of
  // 1080.
  RenderFrame(reinterpret_cast<uint8_t*>(pixels.data()), width, height, width * 4);
  return pixels;
}

}  // namespace

int RenderLevels(const LaunchOptions& options) {
  const int w = options.screenWidth, h = options.screenHeight;
  std::error_code ec;
  const fs::path out(options.renderDir);
  // The profile the levels load goes to a scratch folder, never the player's.
  const fs::path scratch =
      DataFolder::ScratchParent() / ("hurryhome-render-" + std::to_string(std::random_device{}()));
  DataFolder::Set(scratch, DataFolder::Durability::Scratch);
  Debug::SetLogEnabled(false);
  Screen::SetSize(w, h);
  game::RegisterGame();
  int failed = 0, rendered = 0;
  // Every folder --check-levels plays: the drawing, bonus and pet levels, and Rope Rescue's.
  std::vector<std::string> folders = game::LevelLoader::kFolders;
  folders.push_back(game::RopeLevelLoader::kFolder);
  for (const std::string& folder : folders) {
    const std::vector<std::string> paths = Resources::List(folder);
    if (paths.empty()) continue;
    fs::create_directories(out / folder, ec);
    ContactSheet sheet(2 * kLevelsPerRow, kThumbWidth, kThumbHeight);
    for (const std::string& path : paths) {
      const std::string name = path.substr(path.rfind('/') + 1);
      Engine engine;
      Input::Reset();
      // A level that fails to play gets no pictures and no cells on the sheet.
      if (std::string error = game::LevelCheck::PlayLevel(path); !error.empty()) {
        std::fprintf(stderr, "hurryhome: --render-levels %s: %s\n", path.c_str(), error.c_str());
        ++failed;
        continue;
      }
      engine.Step(kFrame);  // one frame, so everything has woken and placed itself
      const auto first = Frame(w, h);
      // A level without a known solution has no lines to drag, and its second picture is just the
      // next frame.
      for (const auto& line : game::LevelCheck::CurrentLevelSolution().value_or(game::LevelCheck::Lines{}))
        game::LevelCheck::Drag(engine, line);
      engine.Step(kFrame);
      const auto solved = Frame(w, h);
      std::string error = WritePng(first, w, h, (out / folder / (name + ".png")).string());
      // Tried only if the first picture was written, so a level adds at most one failure here; it
      // still goes on the sheet and counts as rendered.
      if (error.empty()) error = WritePng(solved, w, h, (out / folder / (name + "_solved.png")).string());
      if (!error.empty()) {
        std::fprintf(stderr, "hurryhome: %s\n", error.c_str());
        ++failed;
      }
      // Drops the five letters of "Level", so Level12 is labelled 12; a name shorter than five
      // characters would throw.
      sheet.Add(first, w, h, name.substr(5));
      sheet.Add(solved, w, h, "solved");
      ++rendered;
    }
    if (std::string error = sheet.SavePng((out / (folder + ".png")).string()); !error.empty()) {
      std::fprintf(stderr, "hurryhome: %s\n", error.c_str());
      ++failed;
    }
  }
  // The preferences are closed and the data folder is pointed elsewhere before the scratch folder
  // is deleted.
  PlayerPrefs::Close();
  game::UserConfig::ResetInstance();
  DataFolder::Set("");
  fs::remove_all(scratch, ec);
  std::printf("rendered %d levels into %s\n", rendered, out.string().c_str());
  return failed ? 1 : 0;
}

}  // namespace hh::platform
