#include "game/gameplay/draw/monster.h"

#include <gtest/gtest.h>

#include "game/core/event_variables.h"
#include "game/gameplay/draw/draw_fixture.h"

namespace hh::game::test {
namespace {

using C = eTypeCharacter;

class MonsterTest : public DrawLevelTest {
 protected:
  // A character at rest and a green monster `height` units above it.
  Monster* LoadMonster(float wakeAfter, float radius, float height = 1.5f) {
    LevelData level;
    level.characters = {Person(1, C::Male, {0, 0})};
    LevelData::Monster m;
    m.type = int(eTypeMonster::Green);
    m.position = {0, height};
    m.radius = radius;
    m.wakeAfter = wakeAfter;
    level.monsters = {m};
    LevelController* controller = Load(level);
    return controller->GetComponentInChildren<Monster>(true);
  }
  int WakeSounds() const { return sounds.Count("Green xuat hien1") + sounds.Count("Green xuat hien2"); }
};

TEST_F(MonsterTest, StaysHiddenAndSilentUntilTheLevelBringsItOut) {
  Monster* monster = LoadMonster(-1, 5);
  ASSERT_NE(monster, nullptr);
  engine.Run(2);
  EXPECT_FALSE(monster->gameObject()->activeSelf());
  EXPECT_FALSE(monster->activation);
  EXPECT_EQ(WakeSounds(), 0);
}

TEST_F(MonsterTest, OnlyACharacterWithinItsRadiusWakesIt) {
  for (float radius : {0.5f, 1.2f}) {  // the character's top edge is 0.8 below the monster
    SCOPED_TRACE(radius);
    Monster* monster = LoadMonster(0.2f, radius);
    sounds.played.clear();
    engine.Run(0.5f);
    ASSERT_TRUE(monster->gameObject()->activeSelf());
    EXPECT_EQ(monster->activation, radius > 0.8f);
    EXPECT_EQ(WakeSounds(), radius > 0.8f ? 1 : 0);
    EXPECT_EQ(monster->target.get(), radius > 0.8f ? Character(1)->gameObject() : nullptr);
  }
}

TEST_F(MonsterTest, ChasesByClosingHalfTheGapASecondWithoutOvershooting) {
  Monster* monster = LoadMonster(0, 2.5f, 3);
  engine.Step(kFrame);
  ASSERT_TRUE(monster->activation);
  const float gap0 = monster->gameObject()->position().y;
  engine.Run(1);
  // Half of the gap per second of frame time, compounded frame by frame: e^-0.5 of it is left.
  EXPECT_NEAR(monster->gameObject()->position().y / gap0, std::exp(-0.5f), 0.02f);
  // It kills only because its collider carries "Trap": the body touches the character's soon after.
  float last = monster->gameObject()->position().y;
  while (!gm->currentLevel->endGame && Time::time() < 5) {
    engine.Step(kFrame);
    const float y = monster->gameObject()->position().y;
    ASSERT_LE(y, last);
    ASSERT_GT(y, 0);
    last = y;
  }
  EXPECT_EQ(bus->Count(EventVariables::EndGame, false), 1);
}

TEST_F(MonsterTest, EndGameStopsTheChase) {
  Monster* monster = LoadMonster(0, 2.5f, 3);
  engine.Run(0.3f);
  ASSERT_TRUE(monster->activation);
  monster->EndGame();
  const glm::vec3 stopped = monster->gameObject()->position();
  engine.Run(0.5f);
  EXPECT_EQ(monster->gameObject()->position(), stopped);
}

}  // namespace
}  // namespace hh::game::test
