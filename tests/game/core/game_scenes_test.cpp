#include "game/core/game_scenes.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "game/core/game_manager.h"
#include "game/game_setup.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

TEST(GameScenesTest, AMainSceneOpenedWithoutTheStartUpGoesBackThroughIt) {
  testing::TempDataFolder data;
  testing::TraceRecorder trace;
  {
    Engine engine;
    RegisterGame();
    SceneManager::LoadScene(1);
    engine.Run(0.2f);

    std::vector<std::string> loads;
    for (auto& r : trace.OfType("scene")) loads.push_back(r["name"]);
    EXPECT_EQ(loads, (std::vector<std::string>{"Main", "Loading"}));
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
    // Nothing of the main scene stayed behind: one bridge, and the game manager waits, unwoken,
    // in the loading scene's game view.
    EXPECT_EQ(World::Current().FindObjectsOfType<ZorvBridge>(true).size(), 1u);
    EXPECT_EQ(World::Current().FindObjectsOfType<GameManager>(true).size(), 1u);
    EXPECT_FALSE(GameManager::instance());
  }
}

}  // namespace
}  // namespace hh::game
