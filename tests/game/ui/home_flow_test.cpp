/*
 * Headless runs follow the way from the main menu into a level and back, and check what a tap does
 * during the dark transition. The scripts drive the game, and the tests read the order and times
 * of the logged events.
 */
#include <gtest/gtest.h>

#include "support/run_game.h"

namespace hh::test {
namespace {

// Starts the game with consent already answered, so the main menu comes up without the popup.
const std::vector<std::string> kAnswered = {"--pref", "IronSource_Consent=int:1"};

TEST(HomeFlowTest, PlayOpensLevelOneAndHomeBringsTheMainMenuBack) {
  GameRun run = RunHeadless(R"({"until": {"menu": "MainMenu"}, "timeout": 12}
{"tap": "MainMenu/PlayBtn"}
{"until": {"type": "level", "op": "load"}, "timeout": 2}
{"mark": "playing"}
{"wait": 1.5}
{"tap": "IngameMenu/BackBtn"}
{"until": {"type": "menu", "name": "MainMenu", "op": "show"}, "timeout": 2}
{"wait": 1.5}
{"tap": "MainMenu/PlayBtn"}
{"until": {"type": "level", "op": "load"}, "timeout": 2}
)",
                            kAnswered);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto loads = run.Find({{"type", "level"}, {"op", "load"}});
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0]["path"], "Level/Level1");
  // Going home without winning does not advance the level.
  EXPECT_EQ(loads[1]["path"], "Level/Level1");

  // Under the black screen: the main menu makes way for the in-game menu and the level.
  auto menus = run.Find({{"type", "menu"}});
  // Each menu event becomes "name op", so one comparison covers both which menus changed and in
  // what order.
  std::vector<std::string> order;
  for (auto& m : menus) order.push_back(m["name"].get<std::string>() + " " + m["op"].get<std::string>());
  const std::vector<std::string> expected = {"MainMenu show",   "MainMenu hide", "IngameMenu show",
                                             "IngameMenu hide", "MainMenu show", "MainMenu hide",
                                             "IngameMenu show"};
  EXPECT_EQ(order, expected);
  const double play = loads[0]["t"].get<double>();
  const double recycle = run.Find({{"type", "level"}, {"op", "recycle"}}).at(0)["t"].get<double>();
  EXPECT_GT(recycle, play);
}

TEST(HomeFlowTest, TapsAreSwallowedWhileTheScreenIsDark) {
  GameRun run = RunHeadless(R"({"until": {"menu": "MainMenu"}, "timeout": 12}
{"tap": "MainMenu/PlayBtn"}
{"wait": 0.3}
{"tap": "MainMenu/PlayBtn"}
)",
                            kAnswered);
  // Here the run is meant to fail: the second tap comes 0.3 seconds into the transition, and a tap
  // on a covered button is reported as an error.
  EXPECT_EQ(run.exitCode, 1);
  auto errors = run.Find({{"type", "error"}});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0]["text"].get<std::string>().find("covered by"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace hh::test
