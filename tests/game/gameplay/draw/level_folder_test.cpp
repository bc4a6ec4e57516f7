#include "game/gameplay/draw/level_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/run_game.h"

namespace hh::game {
namespace {

std::vector<std::string> handedOn;

// Takes every file but Level3, as a loader takes only the files that read well.
bool Take(const std::string& /*file*/, const std::string& resourcePath, std::vector<std::string>& /*problems*/) {
  handedOn.push_back(resourcePath);
  return resourcePath != "Folder/Level3";
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(LevelFolderTest, OnlyLevelNJsonFilesAreHandedOnAndEveryOtherJsonNameIsOneProblem) {
  test::TempDir dir;
  const std::string folder = dir.path() + "/Folder";
  std::filesystem::create_directories(folder);
  for (const char* name : {"Level1.json", "Level3.json", "Level1234567.json", "Level.json", "Level7a.json",
                           "level2.json", "LevelX.json", "notes.txt", "Level4.JSON"})
    std::ofstream(folder + "/" + name) << "{}";
  auto skipped = [&](const char* name) {
    return "Level: " + folder + "/" + name + ": not named Level<N>.json, so no level number; skipped";
  };
  const std::vector<std::string> misnamed = {skipped("Level.json"), skipped("Level7a.json"),
                                             skipped("LevelX.json"), skipped("level2.json")};
  struct Case {
    const char* what;
    size_t maxDigits;
    std::vector<std::string> handedOn, problems;
  } cases[] = {
      {"any number of digits",
       std::string::npos,
       {"Folder/Level1", "Folder/Level1234567", "Folder/Level3"},
       misnamed},
      {"at most six digits",
       6,
       {"Folder/Level1", "Folder/Level3"},
       {skipped("Level.json"), skipped("Level1234567.json"), skipped("Level7a.json"), skipped("LevelX.json"),
        skipped("level2.json")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    handedOn.clear();
    std::vector<std::string> problems = {"kept from before"};
    const int good = LevelFolder::Register(dir.path(), "Folder", problems, Take, c.maxDigits);
    EXPECT_EQ(good, int(c.handedOn.size()) - 1);  // Level3 was refused
    EXPECT_EQ(Sorted(handedOn), c.handedOn);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front(), "kept from before");
    EXPECT_EQ(Sorted({problems.begin() + 1, problems.end()}), c.problems);
  }

  handedOn.clear();
  std::vector<std::string> problems;
  EXPECT_EQ(LevelFolder::Register(dir.path(), "NoSuchFolder", problems, Take), 0);
  EXPECT_TRUE(handedOn.empty());
  EXPECT_TRUE(problems.empty());
}

}  // namespace
}  // namespace hh::game
