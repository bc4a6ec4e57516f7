#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/resources.h"
#include "support/run_game.h"

namespace hh::test {
namespace {

namespace fs = std::filesystem;

// The shipped assets seen through links, with the drawing levels' folder rebuilt: Level3 holds a
// number no double can, Level5 is gone.
class DamagedAssets {
 public:
  DamagedAssets() {
    const fs::path shipped = Resources::AssetsDir();
    const fs::path root = dir_.path();
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "levels")
        fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    fs::create_directories(root / "levels" / "Level");
    for (const auto& entry : fs::directory_iterator(shipped / "levels"))
      if (entry.path().filename() != "Level")
        fs::create_directory_symlink(entry.path(), root / "levels" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "levels" / "Level")) {
      const std::string name = entry.path().filename().string();
      if (name != "Level3.json" && name != "Level5.json")
        fs::create_symlink(entry.path(), root / "levels" / "Level" / name);
    }
    std::ofstream(root / "levels" / "Level" / "Level3.json") << R"({"time": 1e400})";
    setenv("HH_ASSETS", root.c_str(), 1);
  }
  ~DamagedAssets() { unsetenv("HH_ASSETS"); }

 private:
  TempDir dir_;
};

bool Logged(const GameRun& run, const std::string& level, const std::string& part) {
  for (const auto& r : run.Find({{"type", "log"}, {"level", level}}))
    if (r["text"].get<std::string>().find(part) != std::string::npos) return true;
  return false;
}

// A save record that declares a huge array, a level file with 1e400 in it, a gap in the
// numbering and stored progress past it: each costs one line, and the player lands in the last
// level there is instead of an empty one.
TEST(BadDataStartScenarioTest, BrokenFilesCostALineEachAndThePlayerStillPlays) {
  DamagedAssets assets;
  TempDir data;
  std::ofstream(data.path() + "/UserData.voP", std::ios::binary)
      << std::string("\x9b\xff\xff\xff\xff\xff\xff\xff\xff", 9);
  GameRun run = RunHeadless(
      R"({"until": {"menu": "MainMenu"}, "timeout": 12}
{"tap": "MainMenu/PlayBtn"}
{"until": {"type": "level", "op": "load"}, "timeout": 2}
)",
      {"--data-dir", data.path(), "--pref", "IronSource_Consent=int:1", "--pref", "bestLevel=int:9"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto loads = run.Find({{"type", "level"}, {"op", "load"}});
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0]["path"], "Level/Level2");
  EXPECT_TRUE(Logged(run, "error", "not valid JSON (number overflow parsing '1e400')")) << run.stderrText;
  EXPECT_TRUE(Logged(run, "warning", "Level/Level3 is missing or unplayable, so the mode has 2 levels"))
      << run.stderrText;
  EXPECT_TRUE(Logged(run, "warning", "\"bestLevel\" is 9, past the last level; playing level 2"))
      << run.stderrText;
  EXPECT_TRUE(Logged(run, "error", "UserData.voP.corrupt")) << run.stderrText;
  EXPECT_TRUE(fs::exists(data.path() + "/UserData.voP.corrupt"));
}

TEST(BadDataStartScenarioTest, LevelCheckReportsTheFileItCannotTake) {
  DamagedAssets assets;
  const std::string command =
      std::string("SDL_AUDIODRIVER=dummy '") + HH_BINARY + "' --check-levels > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << "the check died";
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace hh::test
