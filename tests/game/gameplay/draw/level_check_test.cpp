#include "game/gameplay/draw/level_check.h"

#include <gtest/gtest.h>

#include "support/level_fixture.h"

namespace hh::game {
namespace {

using nlohmann::json;

class LevelCheckTest : public test::LevelFixture {};

// One man walking up to his toilet, with whatever hint and wrong line the case gives.
json Level(json hint, json wrong, json traps = json::array()) {
  json c = {{"ID", 0}, {"eTypeCharacter", "Male"}, {"position", {0, -3}}, {"hint", hint}};
  if (!wrong.is_null()) c["wrong"] = wrong;
  return {
      {"characters", {c}}, {"toilets", {{{"eTypeToilet", "Male"}, {"position", {0, 3}}}}}, {"traps", traps}};
}

TEST_F(LevelCheckTest, NamesTheLevelAndWhyItFails) {
  const json up = {{0, -3}, {0, 3}};
  const json wide = {{0, -3}, {2.5, 0}};
  const json spikes = {{{"position", {0, 0}}, {"size", {2, 0.5}}}};
  json offside = Level(up, wide);
  offside["toilets"][0]["position"] = {0, 4};
  struct Case {
    json level;
    const char* problem;  // "" when the level is sound
  } cases[] = {
      {Level(up, wide), ""},
      {Level(up, up), "Level/Level901: the wrong line of /characters/0 (ID 0) wins"},
      {Level(up, nullptr), "Level/Level901: no character has a wrong line"},
      {Level(wide, nullptr), "Level/Level901: its solution does not win: only 0 of 1 lines were accepted"},
      {Level(up, wide, spikes), "Level/Level901: its solution does not win: lost"},
      {offside, "Level/Level901: the goal /toilets/0 hangs its sign under the menu bar"},
  };
  for (const Case& c : cases) {
    AddLevel("Level/Level901", c.level);
    const auto problems = LevelCheck::CheckLevel("Level/Level901");
    if (!*c.problem) {
      EXPECT_TRUE(problems.empty()) << problems.front();
      continue;
    }
    ASSERT_FALSE(problems.empty()) << c.level.dump();
    EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
  }
}

LevelCheck::Lines Lines(std::initializer_list<json> lines) {
  LevelCheck::Lines out;
  for (const json& line : lines) {
    out.emplace_back();
    for (const json& p : line) out.back().push_back({p[0].get<float>(), p[1].get<float>()});
  }
  return out;
}

// A man and a woman, each straight up to a toilet, with the wrong lines the case gives.
json Pair(json hisWrong, json herWrong) {
  return {{"characters",
           {{{"ID", 0},
             {"eTypeCharacter", "Male"},
             {"position", {-2, -3}},
             {"hint", {{-2, -3}, {-2, 3}}},
             {"wrong", hisWrong}},
            {{"ID", 1},
             {"eTypeCharacter", "Female"},
             {"position", {2, -3}},
             {"hint", {{2, -3}, {2, 3}}},
             {"wrong", herWrong}}}},
          {"toilets",
           {{{"eTypeToilet", "Male"}, {"position", {-2, 3}}},
            {{"eTypeToilet", "Female"}, {"position", {2, 3}}}}}};
}

TEST_F(LevelCheckTest, EachWrongLineIsPlayedOnItsOwnBesideTheOthersSolutions) {
  // Her wrong line swings into his lane and loses; his wrong line is a harmless bend that wins.
  // Drawn together they would miss each other, so only one at a time shows his is no mistake.
  const json hisBend = {{-2, -3}, {-3, 0}, {-2, 3}};
  const json herSwing = {{2, -3}, {-1.5, 0}, {2, 3}};
  AddLevel("Level/Level901", Pair(hisBend, herSwing));
  EXPECT_EQ(LevelCheck::Play("Level/Level901", Lines({hisBend, herSwing})), "won");
  EXPECT_EQ(LevelCheck::CheckLevel("Level/Level901"),
            std::vector<std::string>{"Level/Level901: the wrong line of /characters/0 (ID 0) wins"});
  const auto watched = LevelCheck::Watch("Level/Level901", Lines({{{-2, -3}, {-2, 3}}, herSwing}));
  EXPECT_EQ(watched.outcome, "lost");
  ASSERT_EQ(watched.walks.size(), 2u);
  EXPECT_EQ(watched.walks[0].front(), glm::vec2(-2, -3));
}

TEST_F(LevelCheckTest, AWinWithoutRoomToSpareIsAFinding) {
  // The spikes stop 0.05 short of the man's walk: a finger a hair to the right loses.
  const json up = {{0, -3}, {0, 3}};
  AddLevel("Level/Level901", Level(up, {{0, -3}, {2.5, 0}}, {{{"position", {1.45, 0}}, {"size", {2, 0.5}}}}));
  EXPECT_EQ(LevelCheck::Play("Level/Level901", Lines({up})), "won");
  EXPECT_EQ(LevelCheck::CheckLevel("Level/Level901"),
            std::vector<std::string>{
                "Level/Level901: /characters/0 (ID 0) passes within 0.1 of the trap /traps/0"});
}

TEST_F(LevelCheckTest, PlaysALevelFileFromAnywhere) {
  AddLevel("Level/Level901", Level({{0, -3}, {0, 3}}, nullptr));
  EXPECT_EQ(LevelCheck::Play("Level/Level901", {{{0, -3}, {0, 3}}}), "won");
  EXPECT_NE(LevelCheck::PlayLevel("/nowhere/Level1.json"), "");
  for (const char* path : {"Level/Level0", "Level/Level99999999999999", "Level/LevelX", "Rope/Level1", ""})
    EXPECT_EQ(LevelCheck::PlayLevel(path).rfind("no such level", 0), 0u) << path;
  EXPECT_FALSE(LevelCheck::CurrentLevelSolution());
}

}  // namespace
}  // namespace hh::game
