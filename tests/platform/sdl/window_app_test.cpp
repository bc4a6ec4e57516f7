// The window as a player leaves it: size and full screen kept between runs, a clean close noted.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/runtime/run_state.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "support/run_game.h"

namespace hh::platform {
namespace {

int RunWindow(const std::string& dataDir, const std::string& args) {
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + HH_BINARY +
                          "' --data-dir '" + dataDir + "' --max-time 0.3 " + args + " > /dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Read in a run of its own, which closes the store again for the window's next start.
int Stored(const std::string& dataDir, const char* key) {
  RunState run;
  DataFolder::Set(dataDir);
  return PlayerPrefs::GetInt(key, -1);
}

TEST(WindowAppTest, TheWindowComesBackAsItWasLeft) {
  test::TempDir dir;
  const std::string data = dir.path() + "/data";
  ASSERT_EQ(RunWindow(data, "--resolution 400x700"), 0);
  EXPECT_EQ(Stored(data, "WindowWidth"), 400);
  EXPECT_EQ(Stored(data, "WindowHeight"), 700);
  EXPECT_EQ(Stored(data, "WindowSessionOpen"), 0) << "a closed window is a clean end";

  // No size asked for: the last one, not the default, and so it is still what is stored.
  ASSERT_EQ(RunWindow(data, ""), 0);
  EXPECT_EQ(Stored(data, "WindowWidth"), 400);
  EXPECT_EQ(Stored(data, "WindowHeight"), 700);
  EXPECT_EQ(Stored(data, "WindowFullscreen"), 0);
}

// A place stored as something other than a number (an old build, a hand edit) is read as the
// default once, and the place used is stored over it, so the next start has nothing to say.
TEST(WindowAppTest, AStoredPlaceThatIsNotANumberIsReplacedByTheOneUsed) {
  test::TempDir dir;
  const std::string data = dir.path() + "/data";
  {
    RunState run;
    DataFolder::Set(data);
    PlayerPrefs::SetString("WindowX", "");
    PlayerPrefs::SetInt("WindowWidth", 400);
  }
  ASSERT_EQ(RunWindow(data, ""), 0);
  RunState run;
  DataFolder::Set(data);
  EXPECT_NE(PlayerPrefs::GetInt("WindowX", INT_MIN), INT_MIN) << "a whole number now";
}

// The card is asked for beside the frames; a refusal is one line, and the game plays on silent.
TEST(WindowAppTest, WithoutASoundCardTheWindowPlaysOnSilently) {
  test::TempDir dir;
  const std::string out = dir.path() + "/out.txt";
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=no-such-driver '") + HH_BINARY +
                          "' --data-dir '" + dir.path() + "/data' --max-time 1 --stats > '" + out + "' 2>&1";
  const int status = std::system(cmd.c_str());
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  const std::string report = text.str();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
  size_t warnings = 0;
  for (size_t at = report.find("Audio: no sound device"); at != std::string::npos;
       at = report.find("Audio: no sound device", at + 1))
    ++warnings;
  EXPECT_EQ(warnings, 1u) << report;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(report, m, std::regex("frames ([0-9]+) simulated"))) << report;
  EXPECT_GE(std::stoi(m[1]), 30) << "the frames went on for the second asked";
}

// The fonts and librsvg warm up on a thread beside the window's start; a start that fails at once
// ends the window while that thread may still run, and the process still ends cleanly (the
// sanitizers of a test build say nothing), with the start's own message.
TEST(WindowAppTest, AWindowEndingWhileItsWarmUpRunsEndsCleanly) {
  test::TempDir dir;
  const std::string out = dir.path() + "/out.txt";
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + HH_BINARY +
                          "' --data-dir '" + dir.path() + "/data' --pref Coin=int:many > '" + out + "' 2>&1";
  const int status = std::system(cmd.c_str());
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  const std::string report = text.str();
  ASSERT_TRUE(WIFEXITED(status)) << report;
  EXPECT_EQ(WEXITSTATUS(status), 1) << report;
  EXPECT_NE(report.find("--pref Coin: \"many\" is not a whole number"), std::string::npos) << report;
  EXPECT_EQ(report.find("Sanitizer"), std::string::npos) << report;
}

// A script played in the window: its steps run as headless, every frame goes to the window, and
// --stats says what they cost. A replay leaves the player's window settings alone.
TEST(WindowAppTest, AScriptPlaysInTheWindowWithItsFramesShownAndCounted) {
  test::TempDir dir;
  const std::string data = dir.path() + "/data", script = dir.path() + "/script.jsonl",
                    trace = dir.path() + "/trace.jsonl", out = dir.path() + "/out.txt";
  std::ofstream(script) << R"({"until": {"menu": "PopupGDPR"}, "timeout": 12}
{"tap": "PopupGDPR/btnAgree"}
{"until": {"menu": "MainMenu"}, "timeout": 12}
)";
  const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + HH_BINARY +
                          "' --data-dir '" + data + "' --resolution 270x480 --stats --script '" + script +
                          "' --trace '" + trace + "' > '" + out + "' 2>&1";
  const int status = std::system(cmd.c_str());
  std::stringstream text;
  text << std::ifstream(out).rdbuf();
  const std::string report = text.str();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
  std::stringstream traced;
  traced << std::ifstream(trace).rdbuf();
  EXPECT_NE(traced.str().find(R"("name":"MainMenu","op":"show")"), std::string::npos)
      << "the script was played";

  std::smatch m;
  ASSERT_TRUE(std::regex_search(report, m, std::regex("frames ([0-9]+) simulated, ([0-9]+) presented")))
      << report;
  const int simulated = std::stoi(m[1]), presented = std::stoi(m[2]);
  EXPECT_GT(simulated, 60) << "a menu takes more than a second to come up";
  EXPECT_GE(presented, 2);
  EXPECT_LE(presented, simulated);
  ASSERT_TRUE(std::regex_search(report, m, std::regex("first frame presented ([0-9]+) ms after"))) << report;
  EXPECT_GT(std::stoi(m[1]), 0);
  EXPECT_TRUE(std::regex_search(report, std::regex("rasterise +mean [0-9.]+ ms, 95th percentile [0-9.]+ ms")))
      << report;
  EXPECT_TRUE(std::regex_search(report, std::regex("peak memory [1-9][0-9.]* MiB"))) << report;

  EXPECT_EQ(Stored(data, "WindowWidth"), -1) << "a replay is not the player's window";
  EXPECT_EQ(Stored(data, "WindowSessionOpen"), -1);
}

}  // namespace
}  // namespace hh::platform
