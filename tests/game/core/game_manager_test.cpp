/*
 * Exercises how the game manager counts, loads, replays and recycles levels, and how it reuses
 * brush effects. Tests register small templates, set the mode and the counter that belongs to it,
 * call LoadLevel, and then read both the manager's handles and the records in the trace. The
 * services bridge has to exist before the manager, or the manager leaves for the loading scene.
 * Destroyed objects are checked after an engine step, through handles that empty themselves.
 */
#include "game/core/game_manager.h"

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "game/gameplay/draw/level_controller.h"
#include "game/gameplay/rope/level_controller.h"
#include "game/gameplay/rope/rope_console_controller.h"
#include "game/profile/user_config.h"
#include "game/services/zorv_bridge.h"
#include "support/level_fixture.h"

namespace hh::game {
namespace {

using nlohmann::json;

// One Male character at y -3 and a matching toilet at y 3, with a hint running straight between
// them.
const json kLevel = {
    {"characters",
     {{{"ID", 0}, {"eTypeCharacter", "Male"}, {"position", {0, -3}}, {"hint", {{0, -3}, {0, 3}}}}}},
    {"toilets", {{{"eTypeToilet", "Male"}, {"position", {0, 3}}}}}};

class GameManagerTest : public test::LevelFixture {
 protected:
  // The bridge comes first: a manager that wakes without it opens the loading scene instead of
  // staying in the game.
  GameManager* Make() {
    ZorvBridge::Instance();
    return GameManager::Instance();
  }
  json Load(const std::string& path) { return {{"type", "level"}, {"op", "load"}, {"path", path}}; }
};

// A mode's levels run from Level1 up to the first number without a level: a lost file or a
// template that is no level ends the count there, said once, and never strands the player in
// an empty level.
TEST_F(GameManagerTest, LevelsCountUpToTheFirstGap) {
  // With 1, 2, 4 and 5 present the count stops at 2, and levels 4 and 5 are the two the warning
  // calls never played.
  AddLevel("Gap/Level1", kLevel);
  AddLevel("Gap/Level2", kLevel);
  AddLevel("Gap/Level4", kLevel);
  AddLevel("Gap/Level5", kLevel);
  auto gapLine = [&](const std::string& text) {
    return Count({{"type", "log"}, {"level", "warning"}, {"text", text}});
  };
  EXPECT_EQ(GameManager::CountLevels<LevelController>("Gap"), 2);
  EXPECT_EQ(GameManager::CountLevels<LevelController>("Gap"), 2) << "every wake counts; the gap is said once";
  EXPECT_EQ(
      gapLine("Level: Gap/Level3 is missing or unplayable, so the mode has 2 levels and 2 more after the "
              "gap are never played"),
      1);
  // The count stays at 2, but Level3 now exists as a template, so the unplayed ones are 3, 4 and
  // 5. The warning's text changes with that number, which is why it is logged once more.
  Resources::Register("Gap/Level3", [] { return Object::NewDetached("NotALevel"); });
  EXPECT_EQ(GameManager::CountLevels<LevelController>("Gap"), 2);
  EXPECT_EQ(
      gapLine("Level: Gap/Level3 is missing or unplayable, so the mode has 2 levels and 3 more after the "
              "gap are never played"),
      1);
  AddLevel("Gap/Level3", kLevel);
  // Cleared so that the check for no warnings covers just the unbroken run of five and the folder
  // without levels, which counts as 0 in silence.
  trace.clear();
  EXPECT_EQ(GameManager::CountLevels<LevelController>("Gap"), 5);
  EXPECT_EQ(GameManager::CountLevels<LevelController>("NoSuchFolder"), 0);
  EXPECT_EQ(Count({{"type", "log"}, {"level", "warning"}}), 0);
  // The count is kept between wakes, but not past a change of the templates.
  Resources::Unregister("Gap/Level2");
  // Levels 1, 3, 4 and 5 remain, so the count is 1; a count kept from before would still say 5.
  EXPECT_EQ(GameManager::CountLevels<LevelController>("Gap"), 1);
}

TEST_F(GameManagerTest, ProgressPastTheLastLevelResumesOnIt) {
  // Templates that already exist are left alone, so the last level is whatever the folder holds
  // and has to be asked for below.
  for (int i = 1; i <= 2; ++i)
    if (!Resources::Load("Level/Level" + std::to_string(i)))
      AddLevel("Level/Level" + std::to_string(i), kLevel);
  const int last = GameManager::CountLevels<LevelController>("Level");
  ASSERT_GT(last, 1);
  // If the last level is 2, the stored progress is 9 and the level resumed is 2. The preference is
  // written before the config is reset and initialised again.
  PlayerPrefs::SetInt("bestLevel", last + 7);
  UserConfig::ResetInstance();
  UserConfig::Instance().Init();
  GameManager* gm = Make();
  EXPECT_EQ(gm->MAX_LEVEL, last);
  EXPECT_EQ(UserConfig::Instance().CurLevel(), last);
  gm->LoadLevel();
  EXPECT_EQ(Count(Load("Level/Level" + std::to_string(last))), 1);
  EXPECT_TRUE(gm->currentLevel);
}

TEST_F(GameManagerTest, LoadLevelTakesThePathOfTheModeAndItsCounter) {
  // Each mode gets a different number, so reading another mode's counter would ask for the wrong
  // path.
  for (const char* path : {"Level/Level901", "LevelBonus/Level902", "LevelPet/Level903"})
    AddLevel(path, kLevel);
  GameManager* gm = Make();
  UserConfig::Instance().SetCurLevel(901);
  UserConfig::Instance().SetCurLevelBonus(902);
  // The pet counter starts from zero, unlike the other two: 902 here loads Level903.
  gm->petModData.currentLevelId = 902;

  gm->LoadLevel();
  EXPECT_EQ(Count(Load("Level/Level901")), 1);
  Handle<LevelController> first = gm->currentLevel;
  ASSERT_TRUE(first);

  // Spoils the state of the level before, to show that loading resets the gold and gives control
  // back.
  gm->toiletGold = 4;
  gm->canControl = gm->canControlUI = false;
  gm->mode = Mode::Bonus;
  gm->LoadLevel();
  EXPECT_EQ(Count(Load("LevelBonus/Level902")), 1);
  EXPECT_EQ(Count({{"type", "level"}, {"op", "recycle"}, {"path", "Level/Level901"}}), 1);
  EXPECT_EQ(gm->toiletGold, 0);
  EXPECT_TRUE(gm->canControl && gm->canControlUI);
  engine->Step(1.0f / 60);
  EXPECT_FALSE(first) << "loading discards the level before";

  // The pet flag wins over the mode.
  gm->ActivePetMode(true);
  gm->LoadLevel();
  EXPECT_EQ(Count(Load("LevelPet/Level903")), 1);
  // The number being played is kept apart from the counter. Replay uses this 902 and loads
  // Level903 again, where the counter's 903 would lead to Level904.
  EXPECT_EQ(gm->playingPetModeLevelId, 902);
  // After a win the counter has moved on, but replay plays the level just won.
  gm->petModData.currentLevelId = 903;
  gm->ReplayPetMode();
  EXPECT_EQ(Count(Load("LevelPet/Level903")), 2);
}

TEST_F(GameManagerTest, AMissingTemplateLeavesNoLevelAndTheGameRunsOn) {
  AddLevel("Level/Level901", kLevel);
  GameManager* gm = Make();
  UserConfig::Instance().SetCurLevel(901);
  gm->LoadLevel();
  ASSERT_TRUE(gm->currentLevel);
  UserConfig::Instance().SetCurLevel(990);
  gm->LoadLevel();
  EXPECT_FALSE(gm->currentLevel);
  EXPECT_EQ(gm->SpawnAsset(""), nullptr);
  // With no level loaded, frames must still run and a recycle must cope with having nothing to put
  // away.
  engine->Run(0.5f);
  gm->RecycleLevel();
}

TEST_F(GameManagerTest, ARopeLevelSwitchesTheConsoleOnUntilTheNextRecycle) {
  Resources::Register("RopeRescue/Level901", [] {
    auto o = Object::NewDetached("RopeLevel");
    o->AddComponent<RopeRescue::LevelController>();
    return o;
  });
  AddLevel("Level/Level901", kLevel);
  GameManager* gm = Make();
  Object* console = Object::Create("RopeConsole");
  gm->ropeConsoleController = console->AddComponent<RopeConsoleController>();
  // Switched off beforehand, so that finding it active later proves the rope level switched it on.
  console->SetActive(false);
  UserConfig::Instance().SetCurLevelRopeRescue(901);
  UserConfig::Instance().SetCurLevel(901);

  gm->mode = Mode::RopeRescue;
  gm->LoadLevel();
  // The two level handles exclude each other: a rope level fills this one and leaves currentLevel
  // empty, and a drawing level does the reverse.
  EXPECT_TRUE(gm->currentRopeLevel);
  EXPECT_FALSE(gm->currentLevel);
  EXPECT_TRUE(console->activeSelf());
  EXPECT_TRUE(gm->ropeConsoleController->canControl);

  gm->mode = Mode::DrawPee;
  gm->LoadLevel();
  EXPECT_FALSE(console->activeSelf());
  EXPECT_FALSE(gm->currentRopeLevel);
  EXPECT_TRUE(gm->currentLevel);
}

TEST_F(GameManagerTest, WithoutTheServicesBridgeTheGameGoesBackToTheLoadingScene) {
  bool loaded = false;
  SceneManager::Register(0, "Loading", [&] { loaded = true; });
  // Make would create the bridge that has to be absent here.
  GameManager::Instance();
  engine->Step(1.0f / 60);
  EXPECT_TRUE(loaded);
}

TEST_F(GameManagerTest, BrushEffectsAreReusedOnceTheyHaveSwitchedOff) {
  Resources::Register("Test/Brush", [] {
    auto o = Object::NewDetached("Brush");
    o->AddComponent<ParticleSystem>();
    return o;
  });
  GameManager* gm = Make();
  gm->brushPSTemplates = {Resources::Load("Test/Brush")};
  ParticleSystem* a = gm->GetBrushPS();
  ASSERT_TRUE(a);
  ParticleSystem* b = gm->GetBrushPS();  // the first is still showing
  EXPECT_NE(a, b);
  a->gameObject()->SetActive(false);
  b->gameObject()->SetActive(false);
  // Both effects are off now, and the earlier one in the pool is taken, so the pool stays at two.
  EXPECT_EQ(gm->GetBrushPS(), a);
  EXPECT_EQ(gm->brushPSPool.size(), 2u);

  // The handle shows that RefreshBrush destroys the effects as well as emptying the list.
  Handle<ParticleSystem> ha = a;
  gm->RefreshBrush();
  engine->Step(1.0f / 60);
  EXPECT_TRUE(gm->brushPSPool.empty());
  EXPECT_FALSE(ha);

  gm->brushPSTemplates = {nullptr};  // a brush without particles
  EXPECT_EQ(gm->GetBrushPS(), nullptr);
}

}  // namespace
}  // namespace hh::game
