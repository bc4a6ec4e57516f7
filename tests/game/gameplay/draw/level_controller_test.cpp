/*
 * Plays small hand-written levels from load to recycle and checks what the game reports on the
 * way. Each test builds a level as json, registers it under a resource path, draws a line per
 * character and then steps the engine until an awaited entry turns up in the trace. Results are
 * read from that trace, from the live controller and from the saved counters. The controller goes
 * away when the level is recycled, so its state has to be read before that point.
 */
#include "game/gameplay/draw/level_controller.h"

#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "engine/scene/object.h"
#include "engine/time/time.h"
#include "game/core/event_variables.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/character_controller.h"
#include "game/profile/user_config.h"
#include "support/level_fixture.h"

namespace hh::game {
namespace {

using nlohmann::json;

// In these levels the hint starts at the character's position and ends on a toilet, so the same
// points serve as the line to draw.
json Character(int id, const char* sex, json position, json hint) {
  return {{"ID", id}, {"eTypeCharacter", sex}, {"position", position}, {"hint", hint}};
}
json Toilet(const char* sex, json position) {
  return {{"eTypeToilet", sex}, {"position", position}};
}

// Three people walking up side by side, each to the toilet above.
json ThreeAbreast() {
  // The hint is shown from the start here, so the test can see the first stroke hide it.
  return {{"hintVisible", true},
          {"characters",
           {Character(0, "Male", {-3, -4}, {{-3, -4}, {-3, 4}}),
            Character(1, "Female", {0, -4}, {{0, -4}, {0, 4}}),
            Character(2, "Male", {3, -4}, {{3, -4}, {3, 4}})}},
          {"toilets", {Toilet("Male", {-3, 4}), Toilet("Female", {0, 4}), Toilet("Male", {3, 4})}}};
}

class LevelControllerTest : public test::LevelFixture {
 protected:
  // Null once the level has been recycled, so fetch it afresh rather than keeping the pointer
  // across a recycle.
  LevelController* level() { return GameManager::Instance()->currentLevel.get(); }
  // Trace patterns for the end of a walk: each arrival sends its own true, so a won level with
  // three walkers leaves three of them, while a loss sends a single false.
  const json kWin = {{"type", "bus"}, {"name", EventVariables::EndGame}, {"data", true}};
  const json kLoss = {{"type", "bus"}, {"name", EventVariables::EndGame}, {"data", false}};
};

TEST_F(LevelControllerTest, AllThreeLinesStartTheWalkAndThreeArrivalsMakeOneWin) {
  AddLevel("Level/Level901", ThreeAbreast());
  UserConfig::Instance().SetCurLevel(901);
  Play("Level/Level901");
  ASSERT_TRUE(level());
  EXPECT_EQ(Count({{"type", "level"}, {"op", "load"}, {"path", "Level/Level901"}}), 1);
  EXPECT_TRUE(level()->hintObj->activeSelf());

  Draw({{-3, -4}, {-3, 4}});
  EXPECT_FALSE(level()->hintObj->activeSelf()) << "a started line hides the hint";
  Draw({{0, -4}, {0, 4}});
  EXPECT_FALSE(level()->walking()) << "two of three lines: still drawing";
  EXPECT_TRUE(GameManager::Instance()->canControl);
  Draw({{3, -4}, {3, 4}});
  EXPECT_TRUE(level()->walking());
  EXPECT_FALSE(GameManager::Instance()->canControl);
  EXPECT_FALSE(GameManager::Instance()->canControlUI);

  const float walkStart = Time::time();
  ASSERT_TRUE(RunUntil({{"type", "level"}, {"op", "recycle"}}, 6));
  // Three events but one win: the counter checked below moves a single step, from 901 to 902.
  EXPECT_EQ(Count(kWin), 3);
  EXPECT_EQ(Count(kLoss), 0);
  // Every walk takes 3 s and the level goes 1 s after the last arrival.
  EXPECT_NEAR(Time::time() - walkStart, 4.0f, 0.1f);
  EXPECT_EQ(UserConfig::Instance().CurLevel(), 902);
  EXPECT_FALSE(GameManager::Instance()->currentLevel);
}

// A level whose solution lines lose it.
struct Hazard {
  const char* what;
  // A function rather than a json value, so the level is built when the test runs and not during
  // static initialisation.
  json (*level)();
};

class LevelLossTest : public LevelControllerTest, public ::testing::WithParamInterface<Hazard> {};

TEST_P(LevelLossTest, AHazardOnTheWayMakesASingleLossAndNobodyArrivesAfterIt) {
  const json file = GetParam().level();
  AddLevel("Level/Level901", file);
  UserConfig::Instance().SetCurLevel(901);
  Play("Level/Level901");
  for (const json& c : file["characters"]) Draw(c["hint"].get<std::vector<std::vector<float>>>());
  ASSERT_TRUE(RunUntil(kLoss, 3.5f));
  // The level is still there between the loss and its recycling, which is the time to look at its
  // flags.
  EXPECT_TRUE(level()->endGame);
  EXPECT_FALSE(level()->won());
  ASSERT_TRUE(RunUntil({{"type", "level"}, {"op", "recycle"}}, 2));
  // Counted after the recycle, so that a second loss or a late arrival would show up too.
  EXPECT_EQ(Count(kLoss), 1);
  EXPECT_EQ(Count(kWin), 0);
  EXPECT_EQ(UserConfig::Instance().CurLevel(), 901);
}

// Mirror images: the straight lines cross in the middle at the same moment.
json TwoMeet() {
  return {{"characters",
           {Character(0, "Male", {-2, -4}, {{-2, -4}, {2, 4}}),
            Character(1, "Female", {2, -4}, {{2, -4}, {-2, 4}})}},
          {"toilets", {Toilet("Male", {2, 4}), Toilet("Female", {-2, 4})}}};
}
// The box covers y -0.25 to 0.25 and x -1 to 1, and the walk along x 0 goes straight through it.
json ATrapAcrossTheWay() {
  return {{"characters", {Character(0, "Male", {0, -4}, {{0, -4}, {0, 4}})}},
          {"toilets", {Toilet("Male", {0, 4})}},
          {"traps", {{{"position", {0, 0}}, {"size", {2, 0.5}}}}}};
}

INSTANTIATE_TEST_SUITE_P(Hazards, LevelLossTest,
                         ::testing::Values(Hazard{"TwoCharactersMeeting", TwoMeet},
                                           Hazard{"ATrap", ATrapAcrossTheWay}),
                         [](const ::testing::TestParamInfo<Hazard>& info) {
                           // This becomes the test's name suffix, where googletest accepts
                           // letters, digits and underscores but no spaces.
                           return std::string(info.param.what);
                         });

TEST_F(LevelControllerTest, ASwitchOpensItsDoorWhileTheOtherCharacterIsStillOnTheWay) {
  // The door spans x -4 to -1 and so bars his lane at x -2.5. Its target at y 3.6 is still on that
  // lane, so he gets through because the collider is off, not because the door is out of his way.
  json file = {{"characters",
                {Character(0, "Male", {-2.5, -5}, {{-2.5, -5}, {-2.5, 5}}),
                 Character(1, "Female", {2.5, -5}, {{2.5, -5}, {0.8, -4}, {2.5, 0}, {2.5, 5}})}},
               {"toilets", {Toilet("Male", {-2.5, 5}), Toilet("Female", {2.5, 5})}},
               {"switches",
                {{{"position", {0.8, -4}},
                  {"door", {{"position", {-2.5, 1.5}}, {"size", {3, 0.4}}}},
                  {"doorTargetPos", {-2.5, 3.6}}}}}};
  AddLevel("Level/Level901", file);
  UserConfig::Instance().SetCurLevel(901);
  Play("Level/Level901");
  Object* door = level()->gameObject()->Find("Door");
  ASSERT_TRUE(door);
  Draw({{-2.5, -5}, {-2.5, 5}});
  Draw({{2.5, -5}, {0.8, -4}, {2.5, 0}, {2.5, 5}});
  ASSERT_TRUE(level()->walking());
  // Her line is about 11.3 units long with the switch about 2 units along it. At an even pace over
  // 3 s she gets there near 0.5 s, between the looks at 0.2 s and 0.7 s.
  engine->Run(0.2f);
  EXPECT_TRUE(door->GetComponent<Collider2D>()->enabled()) << "shut until she reaches the switch";
  engine->Run(0.5f);
  // She has pressed it; he is still well below the door.
  EXPECT_FALSE(door->GetComponent<Collider2D>()->enabled());
  EXPECT_LT(level()->gameObject()->Find("Character0")->position().y, 0.0f);
  ASSERT_TRUE(RunUntil({{"type", "level"}, {"op", "recycle"}}, 4));
  EXPECT_EQ(Count(kLoss), 0);
  EXPECT_EQ(Count(kWin), 2);
}

// A win moves on the counter of the mode being played, and only that one.
TEST_F(LevelControllerTest, AWinAdvancesTheCounterOfItsMode) {
  const json one = {{"characters", {Character(0, "Female", {0, -3}, {{0, -3}, {0, 3}})}},
                    {"toilets", {Toilet("Both", {0, 3})}}};
  struct Case {
    const char* path;
    // The first two counters end one past the level won, 901 giving 902, while the pet counter
    // ends on the won level itself, 901.
    int level, bonus, pet;  // expected counters after the win
  } cases[] = {
      {"Level/Level901", 902, 1, 0},
      {"LevelBonus/Level901", 1, 902, 0},
      {"LevelPet/Level901", 1, 1, 901},
  };
  for (const Case& c : cases) {
    // A fresh game each time; what one registers ends with it.
    engine.reset();
    // The old engine is reset first because a plain assignment would build the new one while the
    // old one still existed.
    engine = std::make_unique<Engine>();
    AddLevel(c.path, one);
    UserConfig::ResetInstance();
    UserConfig::Instance().Init();
    // Starting from 1 shows that a win sets the counter from the number of the level played: 902,
    // not 2.
    UserConfig::Instance().SetCurLevel(1);
    UserConfig::Instance().SetCurLevelBonus(1);
    Play(c.path);
    Draw({{0, -3}, {0, 3}});
    ASSERT_TRUE(RunUntil(kWin, 3.5f)) << c.path;
    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(UserConfig::Instance().CurLevel(), c.level) << c.path;
    EXPECT_EQ(UserConfig::Instance().CurLevelBonus(), c.bonus) << c.path;
    EXPECT_EQ(gm->petModData.currentLevelId, c.pet) << c.path;
    trace.clear();
  }
}

}  // namespace
}  // namespace hh::game
