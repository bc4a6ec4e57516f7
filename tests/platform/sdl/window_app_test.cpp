// The window as a player leaves it: size and full screen kept between runs, a clean close noted.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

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

int Stored(const std::string& dataDir, const char* key) {
  DataFolder::Set(dataDir);
  const int value = PlayerPrefs::GetInt(key, -1);
  PlayerPrefs::Close();
  DataFolder::Set({});
  return value;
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

}  // namespace
}  // namespace hh::platform
