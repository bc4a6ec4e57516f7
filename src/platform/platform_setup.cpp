#include "platform/platform_setup.h"

#include <charconv>
#include <cstdlib>

#include "engine/input/screen.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "game/game_setup.h"
#include "platform/headless/headless_hooks.h"

namespace hh::platform {
namespace {

// The --pref values, written before anything reads the profile.
std::string ApplyPrefs(const LaunchOptions& options) {
  for (const auto& p : options.prefs) {
    if (p.kind == "string") {
      PlayerPrefs::SetString(p.key, p.value);
      continue;
    }
    char* end = nullptr;
    if (p.kind == "int") {
      const long v = std::strtol(p.value.c_str(), &end, 10);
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

void InstallPlatform() {
  auto& hooks = Hooks();
  hooks.start = [](const LaunchOptions& options) -> std::string {
    DataFolder::Set(options.dataDir);
    if (std::string error = ApplyPrefs(options); !error.empty()) return error;
    Screen::SetSize(options.screenWidth, options.screenHeight);
    game::RegisterGame();
    if (!options.level.empty()) return "--level: levels are not built yet";
    if (SceneManager::sceneCount() > 0) SceneManager::LoadScene(0);
    return "";
  };
}

}  // namespace hh::platform
