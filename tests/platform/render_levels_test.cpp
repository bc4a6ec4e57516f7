/*
 * Runs the game once to draw the shipped levels into a temporary folder, then walks the level
 * assets and looks for each one's pictures. Going by the assets, not the output, means a level
 * that was left out is found.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/run_game.h"

namespace hh::platform {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty, and substr(1, 3) on an empty string throws, so an
// absent picture fails the test.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(RenderLevelsTest, EveryShippedLevelGetsItsTwoFramesAndEveryFolderItsSheet) {
  test::TempDir dir;
  const std::string cmd = std::string("SDL_AUDIODRIVER=dummy '") + HH_BINARY + "' --render-levels '" +
                          dir.path() + "/out' --screen 72x128 > /dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const fs::path assets = fs::path(HH_TESTS_DIR) / ".." / "assets" / "levels";
  for (const char* folder : {"Level", "LevelBonus", "LevelPet", "RopeRescue"}) {
    const fs::path out = fs::path(dir.path()) / "out" / folder;
    // A PNG file starts with one byte that is not text, followed by these three letters.
    EXPECT_EQ(Bytes(out.string() + ".png").substr(1, 3), "PNG") << folder;
    for (const auto& entry : fs::directory_iterator(assets / folder)) {
      const std::string name = entry.path().stem().string();
      const std::string first = Bytes(out / (name + ".png")), solved = Bytes(out / (name + "_solved.png"));
      EXPECT_EQ(first.substr(1, 3), "PNG") << folder << "/" << name;
      // The solved frame shows the lines drawn over the first.
      EXPECT_NE(first, solved) << folder << "/" << name;
    }
  }
}

}  // namespace
}  // namespace hh::platform
