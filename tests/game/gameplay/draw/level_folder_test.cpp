#include "game/gameplay/draw/level_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "support/run_game.h"

namespace hh::game {
namespace {

std::mutex handedLock;
std::vector<std::string> handedOn;  // as read, on whichever thread
std::set<std::thread::id> readers;
std::vector<std::string> registered;  // as registered, in order

// Reads every file and takes all but Level3, as a loader takes only the files that read well;
// Level13 cannot be read at all.
LevelFolder::Registrar Take(const std::string& /*file*/, const std::string& resourcePath) {
  {
    const std::lock_guard guard(handedLock);
    handedOn.push_back(resourcePath);
    readers.insert(std::this_thread::get_id());
  }
  std::this_thread::sleep_for(std::chrono::microseconds(200));  // a file's reading takes a while
  if (resourcePath == "Folder/Level13") throw std::runtime_error("unreadable");
  return [resourcePath](std::vector<std::string>& problems) {
    registered.push_back(resourcePath);
    if (resourcePath != "Folder/Level3") return true;
    problems.push_back("refused " + resourcePath);
    return false;
  };
}

void Clear() {
  handedOn.clear();
  readers.clear();
  registered.clear();
}

// A folder is read in no fixed order, so both sides are compared sorted. Capitals sort before
// small letters, which puts "level2.json" last in the expected lists.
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
    Clear();
    std::vector<std::string> problems = {"kept from before"};
    const int good = LevelFolder::Register(dir.path(), "Folder", problems, Take, c.maxDigits);
    EXPECT_EQ(good, int(c.handedOn.size()) - 1);  // Level3 was refused
    EXPECT_EQ(Sorted(handedOn), c.handedOn);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.front(), "kept from before");
    std::vector<std::string> expected = c.problems;
    expected.push_back("refused Folder/Level3");
    EXPECT_EQ(Sorted({problems.begin() + 1, problems.end()}), Sorted(expected));
  }

  Clear();
  std::vector<std::string> problems;
  EXPECT_EQ(LevelFolder::Register(dir.path(), "NoSuchFolder", problems, Take), 0);
  EXPECT_TRUE(handedOn.empty());
  EXPECT_TRUE(problems.empty());
}

// A big folder is read on several threads; what the player and the level check see (the levels,
// and every problem in its place) is what reading the files one by one in the folder's order gives.
TEST(LevelFolderTest, ABigFolderIsReadOnSeveralThreadsAndRegisteredInTheFoldersOrder) {
  test::TempDir dir;
  const std::string folder = dir.path() + "/Folder";
  std::filesystem::create_directories(folder);
  for (int n = 1; n <= 80; ++n)
    if (n != 13) std::ofstream(folder + "/Level" + std::to_string(n) + ".json") << "{}";
  for (const char* name : {"LevelA.json", "LevelB.json"}) std::ofstream(folder + "/" + name) << "{}";
  std::vector<std::string> listing, problems;  // what reading one by one gives
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string stem = entry.path().stem().string();
    if (stem == "LevelA" || stem == "LevelB")
      problems.push_back("Level: " + entry.path().string() +
                         ": not named Level<N>.json, so no level number; skipped");
    else
      listing.push_back("Folder/" + stem);
    if (stem == "Level3") problems.push_back("refused Folder/Level3");
  }

  Clear();
  std::vector<std::string> got;
  EXPECT_EQ(LevelFolder::Register(dir.path(), "Folder", got, Take), 78);
  EXPECT_EQ(registered, listing);
  EXPECT_EQ(got, problems);
  EXPECT_EQ(Sorted(handedOn), Sorted(listing));
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_GT(readers.size(), 1u);
  }

  // A file whose reading throws throws where reading it in place would have, after the levels
  // listed before it.
  std::ofstream(folder + "/Level13.json") << "{}";
  Clear();
  EXPECT_THROW(LevelFolder::Register(dir.path(), "Folder", got, Take), std::runtime_error);
  std::vector<std::string> before;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string stem = entry.path().stem().string();
    if (stem == "Level13") break;
    if (stem != "LevelA" && stem != "LevelB") before.push_back("Folder/" + stem);
  }
  EXPECT_EQ(registered, before);
}

}  // namespace
}  // namespace hh::game
