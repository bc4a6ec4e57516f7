#include "platform/platform_setup.h"

#include "engine/scene/scene_manager.h"
#include "game/game_setup.h"
#include "platform/headless/headless_hooks.h"

namespace hh::platform {

void InstallPlatform() {
  auto& hooks = Hooks();
  hooks.start = [](const LaunchOptions& options) -> std::string {
    game::RegisterGame();
    if (!options.level.empty()) return "--level: levels are not built yet";
    if (SceneManager::sceneCount() > 0) SceneManager::LoadScene(0);
    return "";
  };
}

}  // namespace hh::platform
