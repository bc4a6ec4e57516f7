/*
 * Plays the pet mode through its menus in two headless runs that share one data folder. The first
 * goes from the main menu through four wins to the skin offer, the second opens the mode again,
 * and their traces tell which levels loaded, which menus appeared and what was saved. The second
 * run depends on what the first left in the folder, so their order matters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_game.h"

namespace hh::test {
namespace {

std::string WinAndNext() {
  // Script lines for one round: wait for a level to load, solve it and go on from the win menu.
  // Waiting for the next load is left to the lines that follow.
  return R"({"until": {"type": "level", "op": "load"}, "timeout": 3}
{"wait": 1.5}
{"solve": true}
{"until": {"menu": "WinMenu"}, "timeout": 10}
{"wait": 1.5}
{"tap": "WinMenu/NextBtn"}
)";
}

// A player who reached the pets opens them: the invitation once, pet levels up to the skin
// offer, and on the next start the pets go on where they were.
TEST(PetModeScenarioTest, TheInvitationOnceThreeWinsTheOfferAndTheProgressKeptForTheNextStart) {
  TempDir dir;
  const std::vector<std::string> player = {
      "--pref", "IronSource_Consent=int:1", "--pref", "bestLevel=int:6", "--data-dir", dir.path()};
  const std::string enter = R"({"until": {"menu": "MainMenu"}, "timeout": 12}
{"wait": 1.0}
{"tap": "MainMenu/PetModeBtn"}
)";
  // Three rounds win Level1 to Level3. The fourth is written out because its Next button brings
  // the skin offer along with Level5, and the offer has to be closed.
  GameRun first =
      RunHeadless(enter + R"({"until": {"menu": "PetModPopup"}, "timeout": 2}
{"wait": 0.8}
{"tap": "PetModPopup/PlayBtn"}
)" + WinAndNext() + WinAndNext() +
                      WinAndNext() +
                      R"({"until": {"type": "level", "op": "load", "path": "LevelPet/Level4"}, "timeout": 3}
{"wait": 1.5}
{"solve": true}
{"until": {"menu": "WinMenu"}, "timeout": 10}
{"wait": 1.5}
{"tap": "WinMenu/NextBtn"}
{"until": {"menu": "ChooseSkinPetModUI"}, "timeout": 3}
{"wait": 0.5}
{"tap": "ChooseSkinPetModUI/CloseBtn"}
{"wait": 0.5}
)",
                  player);
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  std::vector<std::string> loads;
  for (auto& r : first.Find({{"type", "level"}, {"op", "load"}})) loads.push_back(r["path"]);
  EXPECT_EQ(loads, (std::vector<std::string>{"LevelPet/Level1", "LevelPet/Level2", "LevelPet/Level3",
                                             "LevelPet/Level4", "LevelPet/Level5"}));
  EXPECT_EQ(first.Find({{"type", "save"}, {"key", "PetModData"}}).size(), 4u) << "one save a win";
  // The pet levels show none of the drawing levels' offers and log no drawing start.
  EXPECT_TRUE(first.Find({{"type", "menu"}, {"name", "BonusMenu"}}).empty());
  EXPECT_TRUE(first.Find({{"type", "analytics"}, {"name", "level_start"}}).empty());
  EXPECT_EQ(first.Find({{"type", "pref"}, {"key", "bestLevel"}}).size(), 1u)
      << "only the start's own setting: the drawing progress is untouched";

  GameRun second = RunHeadless(enter + R"({"until": {"type": "level", "op": "load"}, "timeout": 3}
{"wait": 0.5}
)",
                               player);
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  EXPECT_TRUE(second.Find({{"type", "menu"}, {"name", "PetModPopup"}}).empty())
      << "the invitation shows once";
  auto again = second.Find({{"type", "level"}, {"op", "load"}});
  ASSERT_EQ(again.size(), 1u);
  // Level5 was loaded but not won in the first run, so it comes again.
  EXPECT_EQ(again[0]["path"], "LevelPet/Level5");
}

}  // namespace
}  // namespace hh::test
