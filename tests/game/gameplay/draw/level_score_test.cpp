#include "game/gameplay/draw/level_score.h"

#include <gtest/gtest.h>

#include "engine/scene/resources.h"
#include "support/level_fixture.h"

namespace hh::game {
namespace {

class LevelScoreTest : public test::LevelFixture {};

// The first level (one straight line, nothing in the way) against the last of the hand-made
// ramp (four walkers, traps, a car, a monster): the score and its parts tell them apart.
TEST_F(LevelScoreTest, TheRampsEndScoresAboveItsStart) {
  const std::string dir = Resources::AssetsDir() + "/levels/";
  const LevelScore easy = LevelScore::Of(dir + "Level/Level1.json");
  const LevelScore hard = LevelScore::Of(dir + "Level/Level60.json");
  const LevelScore rope = LevelScore::Of(dir + "RopeRescue/Level12.json");
  ASSERT_EQ(easy.error, "");
  ASSERT_EQ(hard.error, "");
  ASSERT_EQ(rope.error, "");
  EXPECT_EQ(easy.features.at("forgiveness"), 1) << "every shaken straight line still wins";
  EXPECT_LT(hard.features.at("forgiveness"), 0.5);
  EXPECT_GT(hard.features.at("ideas"), easy.features.at("ideas"));
  EXPECT_LT(easy.score + 3, hard.score);
  EXPECT_EQ(easy.features.at("narrowest"), 1.5) << "nothing near the line: as open as the score counts";
  EXPECT_LT(hard.features.at("narrowest"), 0.3) << "somewhere the way is narrow";
  EXPECT_GT(hard.features.at("steering"), 3 * easy.features.at("steering"));
  EXPECT_EQ(easy.features.at("straight_lose"), 0);
  EXPECT_EQ(hard.features.at("straight_lose"), 3) << "three of the four straight lines lose";
  EXPECT_EQ(easy.features.at("switch_tightness"), 0);
  EXPECT_GT(hard.features.at("switch_tightness"), 0);
  EXPECT_GT(rope.features.at("detour"), 0.5) << "the rope goes over the rock";
  EXPECT_EQ(easy.features.at("finger_room"), 1) << "the widest wobble of an open straight line still wins";
  EXPECT_LT(hard.features.at("finger_room"), 0.5);

  // A second wall is the same idea as the first; a wall with a pocket is a twist on it.
  const LevelScore oneWall = LevelScore::Of(dir + "Level/Level3.json");
  const LevelScore twoWalls = LevelScore::Of(dir + "Level/Level4.json");
  const LevelScore pocket = LevelScore::Of(dir + "Level/Level24.json");
  EXPECT_EQ(oneWall.features.at("ideas"), 1);
  EXPECT_EQ(twoWalls.features.at("ideas"), 1);
  EXPECT_EQ(pocket.features.at("ideas"), 2);

  const LevelScore missing = LevelScore::Of(dir + "Level/Level0.json");
  EXPECT_NE(missing.error.find("Level0.json"), std::string::npos) << missing.error;
}

TEST(LevelScoreRankTest, SpearmanFollowsTheOrderAndSharesTies) {
  auto of = [](std::initializer_list<double> scores) {
    std::vector<LevelScore> out;
    for (double s : scores) out.push_back(LevelScore{"", "", s, {}});
    return LevelScore::RankCorrelation(out);
  };
  EXPECT_DOUBLE_EQ(of({1, 2, 3, 4}), 1);
  EXPECT_DOUBLE_EQ(of({4, 3, 2, 1}), -1);
  EXPECT_NEAR(of({1, 1, 2}), 0.866, 0.001);
  EXPECT_DOUBLE_EQ(of({5}), 0);
}

}  // namespace
}  // namespace hh::game
