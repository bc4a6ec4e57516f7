#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/art/vfx_art.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/draw/level_controller.h"
#include "support/level_fixture.h"

namespace hh::game {
namespace {

using LongSessionTest = test::LevelFixture;

// Wins one level: its own solution, the walk, and the end sequence with its effects.
bool Win(Engine& engine) {
  Handle<LevelController> level = GameManager::Instance()->currentLevel;
  auto solution = LevelCheck::CurrentLevelSolution();
  if (!level || !solution) return false;
  for (const auto& line : *solution) LevelCheck::Drag(engine, line);
  const float deadline = Time::time() + 5;
  while (level && !level->endGame && Time::time() < deadline) engine.Step(1.0f / 60);
  const bool won = level && level->won();
  engine.Run(1.1f);
  return won;
}

// A busy level (two walkers, gold, a trap, a switch) won 200 times in one run holds as many live
// objects as after 5 wins: what a win makes is reused or gone, so a long session neither grows
// nor slows.
TEST_F(LongSessionTest, TwoHundredWinsLeaveTheObjectsOfFive) {
  art::RegisterVfxArt();  // the effects a win makes
  const std::string file = Resources::AssetsDir() + "/levels/Level/Level18.json";
  ASSERT_EQ(LevelCheck::PlayLevel(file, false), "");
  engine->Step(1.0f / 60);
  size_t afterFive = 0;
  for (int win = 1; win <= 200; ++win) {
    if (win > 1) {
      GameManager::Instance()->LoadLevelAt(file);
      engine->Step(1.0f / 60);
    }
    ASSERT_TRUE(Win(*engine)) << "win " << win;
    if (win == 5) afterFive = World::Current().objectCount();
  }
  EXPECT_EQ(World::Current().objectCount(), afterFive);
}

}  // namespace
}  // namespace hh::game
