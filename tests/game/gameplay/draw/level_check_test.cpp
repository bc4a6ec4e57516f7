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
  struct Case {
    json level;
    const char* problem;  // "" when the level is sound
  } cases[] = {
      {Level(up, wide), ""},
      {Level(up, up), "Level/Level901: its wrong line wins"},
      {Level(wide, nullptr), "Level/Level901: its solution does not win: only 0 of 1 lines were accepted"},
      {Level(up, nullptr, spikes), "Level/Level901: its solution does not win: lost"},
  };
  for (const Case& c : cases) {
    AddLevel("Level/Level901", c.level);
    const std::string problem = LevelCheck::CheckLevel("Level/Level901");
    EXPECT_EQ(problem.substr(0, std::string(c.problem).size()), c.problem) << c.level.dump();
    EXPECT_EQ(problem.empty(), std::string(c.problem).empty()) << problem;
  }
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
