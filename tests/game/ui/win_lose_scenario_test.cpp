/*
 * Plays whole levels in headless runs of the game and judges them by the entries they log. Each
 * script holds one JSON step per line, which solves or draws, waits for a menu or tap target, and
 * taps; run.Find then picks the entries whose fields all match. The exit code is asserted first,
 * because the entries of a failed run prove nothing.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/resources.h"

#include "game/core/event_variables.h"
#include "support/run_game.h"

namespace hh::test {
namespace {

TEST(WinLoseScenarioTest, WinningLevelOnePaysTheCoinsAndNextPlaysLevelTwo) {
  GameRun run = RunHeadless(R"({"solve": true}
{"until": {"menu": "WinMenu"}, "timeout": 10}
{"until": {"type": "label", "name": "coinText", "text": "10"}, "timeout": 3}
{"tap": "WinMenu/NextBtn"}
{"until": {"type": "level", "op": "load", "path": "Level/Level2"}, "timeout": 3}
)",
                            {"--level", "Level/Level1"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.Find({{"type", "label"}, {"name", "toiletTxt"}, {"text", "10"}}).size(), 1u);
  auto coin = run.Find({{"type", "pref"}, {"key", "coin"}});
  // One write for the whole payout; the assert also guards the reads of coin[0] below.
  ASSERT_EQ(coin.size(), 1u);
  EXPECT_EQ(coin[0]["value"], 10);
  // The balance changes when the first flying coin lands, 0.6 s after the panel has popped in.
  auto shown = run.Find({{"menu", "WinMenu"}});
  ASSERT_EQ(shown.size(), 1u);
  // The 0.85 s are those 0.6 s plus 0.25 s for the pop-in.
  EXPECT_NEAR(coin[0]["t"].get<double>() - shown[0]["t"].get<double>(), 0.85, 0.05);
  EXPECT_EQ(run.Find({{"type", "bus"}, {"name", game::EventVariables::SpendCoin}}).size(), 1u);

  // Footsteps keep time with the run: two a stride of half a second, from setting off to arriving.
  const double off = run.Find({{"type", "bus"}, {"name", game::EventVariables::EndDraw}}).at(0)["t"];
  const double in = run.Find({{"type", "bus"}, {"name", game::EventVariables::EndGame}}).at(0)["t"];
  auto steps = run.Find({{"type", "sound"}, {"name", "Footstep"}});
  // Two steps in each half second make four a second, so 12 steps fit a walk of about 3 s.
  EXPECT_NEAR(double(steps.size()), 12, 1);
  for (auto& step : steps) {
    EXPECT_GT(step["t"].get<double>(), off);
    EXPECT_LT(step["t"].get<double>(), in);
  }
}

TEST(WinLoseScenarioTest, NextOffersABonusAfterLevelThreeAndEndsTheModeAfterTheLast) {
  struct Case {
    std::string level;
    std::string opens;
  };
  // The last level's number is counted from the level files, so a new level needs no change here.
  // This relies on numbering from 1 without gaps.
  int drawingLevels = 0;
  for (auto& f : std::filesystem::directory_iterator(Resources::AssetsDir() + "/levels/Level"))
    drawingLevels += f.path().extension() == ".json" ? 1 : 0;
  const Case cases[] = {{"Level/Level3", "BonusMenu"},
                        {"Level/Level4", "IngameMenu"},
                        {"Level/Level" + std::to_string(drawingLevels), "TransitionModeMenu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    GameRun run = RunHeadless(std::string(R"({"solve": true}
{"until": {"menu": "WinMenu"}, "timeout": 10}
{"wait": 1.0}
{"tap": "WinMenu/NextBtn"}
{"until": {"menu": ")") + c.opens +
                                  R"("}, "timeout": 3}
{"wait": 1.0}
)",
                              {"--level", c.level});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Only the plain next level is loaded at once.
    EXPECT_EQ(run.Find({{"type", "level"}, {"op", "load"}}).size(), c.opens == "IngameMenu" ? 2u : 1u);
  }
}

// The first drag runs along y = 0 and the second along x = 0, so the lines cross at the origin.
TEST(WinLoseScenarioTest, LosingLevelSevenAndReplayingLoadsItAgain) {
  // The man's straight line crosses the woman's: they meet in the middle.
  GameRun run = RunHeadless(R"({"drag": [[-3.6, 0], [3.6, 0]], "duration": 0.6}
{"drag": [[0, -5], [0, 3.65]], "duration": 0.8}
{"until": {"menu": "LoseMenu"}, "timeout": 10}
{"wait": 0.8}
{"tap": "LoseMenu/ReplayBtn"}
{"until": {"type": "level", "op": "load"}, "timeout": 3}
{"mark": "replayed"}
)",
                            {"--level", "Level/Level7"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.Find({{"type", "bus"}, {"name", game::EventVariables::EndGame}, {"data", false}}).size(), 1u);
  auto loads = run.Find({{"type", "level"}, {"op", "load"}});
  // The first load is the start from the command line and the second is the replay.
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1]["path"], "Level/Level7");
  EXPECT_TRUE(run.Find({{"type", "pref"}, {"key", "coin"}}).empty()) << "a loss pays nothing";
}

}  // namespace
}  // namespace hh::test
