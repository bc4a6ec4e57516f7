/*
 * Writes level files to a temporary folder and follows them through the loader: from text to a
 * registered template, from the template to a tree of objects, and on to a playable level with a
 * solution. A file that does not read well has to end as one reported problem and no template. The
 * last test leaves the fixture aside and runs the headless game with a script instead.
 */
#include "game/gameplay/draw/level_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "game/core/event_variables.h"
#include "game/core/game_manager.h"
#include "game/gameplay/draw/character_controller.h"
#include "game/gameplay/draw/level_check.h"
#include "game/gameplay/draw/toilet.h"
#include "support/level_fixture.h"

namespace hh::game {
namespace {

class LevelLoaderTest : public test::LevelFixture {
 protected:
  // Parent folders are made first, since a file stream does not create them. The stream is a
  // temporary, closed at the end of its statement, so the text is on disk before the path is
  // returned.
  std::string Put(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(dir.path() + "/" + name).parent_path());
    std::ofstream(dir.path() + "/" + name) << text;
    return dir.path() + "/" + name;
  }
  test::TempDir dir;
  // The ID is 3 although she is the first entry, so the object name Character3 must come from the
  // ID and not from the index.
  const std::string good = R"({"characters": [{"ID": 3, "eTypeCharacter": "Female", "position": [1, -2],
                                               "hint": [[1, -2], [1, 2]]}],
                               "toilets": [{"eTypeToilet": "Both", "position": [1, 2]}],
                               "blockers": [{"position": [-2, 0], "points": [[0, 0], [1, 0], [0, 1]]}]})";
};

TEST_F(LevelLoaderTest, ABadFileIsReportedOnceAndLeftOutLikeAMissingTemplate) {
  Put("Level/Level901.json", good);
  const std::string bad = Put("Level/Level902.json", R"({"characters": [{"ID": 0}]})");
  Put("LevelBonus/Level901.json", good);
  Put("LevelBonus/notes.txt", "not a level");
  LevelLoader loader;
  // Two is the count of good files, one per folder; notes.txt is neither counted nor reported as a
  // problem.
  EXPECT_EQ(loader.RegisterLevels(dir.path()), 2);
  EXPECT_TRUE(Resources::Load("Level/Level901"));
  EXPECT_TRUE(Resources::Load("LevelBonus/Level901"));
  EXPECT_FALSE(Resources::Load("Level/Level902"));
  ASSERT_EQ(loader.problems().size(), 1u);
  // The message gives the full file path and then the place inside the json, here the first
  // character.
  EXPECT_EQ(loader.problems()[0], "Level: " + bad + ": /characters/0: missing \"eTypeCharacter\"");
  EXPECT_EQ(Count({{"type", "log"}, {"level", "error"}, {"text", loader.problems()[0]}}), 1);
}

TEST_F(LevelLoaderTest, BuildsTheLevelThePiecesExpect) {
  // The resource path comes from the second argument: the file itself lies outside any Level
  // folder.
  ASSERT_TRUE(LevelLoader::RegisterLevelFile(Put("Level901.json", good), "Level/Level901"));
  auto tree = Resources::Load("Level/Level901")->build();
  auto* character = tree->Find("Character3");
  ASSERT_TRUE(character);
  EXPECT_TRUE(character->CompareTag("Player"));
  EXPECT_EQ(character->layer(), GameManager::kLayerCharacter);
  auto* cc = character->GetComponent<CharacterController>();
  ASSERT_TRUE(cc);
  EXPECT_EQ(cc->ID, 3);
  EXPECT_EQ(cc->eTypeCharacter, eTypeCharacter::Female);
  EXPECT_EQ(character->position(), glm::vec3(1, -2, 0));
  auto* toilet = tree->Find("Toilet");
  ASSERT_TRUE(toilet && toilet->GetComponent<Toilet>());
  EXPECT_EQ(toilet->GetComponent<Toilet>()->eTypeToilet, eTypeToilet::Both);
  EXPECT_EQ(toilet->layer(), GameManager::kLayerToilet);
  EXPECT_EQ(tree->Find("Blocker")->layer(), GameManager::kLayerBlockLine);
  // The file does not set hintVisible, so the hint is built but starts hidden.
  EXPECT_FALSE(tree->Find("Hint")->activeSelf());

  // A file from anywhere plays, and its solution is the one the tools draw.
  ASSERT_EQ(LevelCheck::PlayLevel(Put("mine/try.json", good), false), "");
  auto solution = LevelCheck::CurrentLevelSolution();
  ASSERT_TRUE(solution);
  ASSERT_EQ(solution->size(), 1u);
  // The solution is taken from the hint points, so its line ends at the toilet, (1, 2).
  EXPECT_EQ((*solution)[0].back(), glm::vec2(1, 2));
}

TEST(LevelRunnerTest, TheHeadlessGameSolvesALevelGivenOnTheCommandLine) {
  // One json command per line: draw the solution, then wait for the recycle, with a timeout that
  // leaves room for the walk and the end sequence.
  const std::string script =
      "{\"solve\": true}\n"
      "{\"until\": {\"type\": \"level\", \"op\": \"recycle\"}, \"timeout\": 6}\n";
  auto run = test::RunHeadless(script, {"--level", "Level/Level5"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.Find({{"type", "level"}, {"op", "load"}, {"path", "Level/Level5"}}).size(), 1u);
  // Each arrival sends its own event, so two of them mean both walkers got home.
  EXPECT_EQ(run.Find({{"type", "bus"}, {"name", EventVariables::EndGame}, {"data", true}}).size(), 2u);
  EXPECT_TRUE(run.Find({{"type", "bus"}, {"name", EventVariables::EndGame}, {"data", false}}).empty());
}

}  // namespace
}  // namespace hh::game
