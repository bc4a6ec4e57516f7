// Rope Rescue through the headless game, the way a player's finger plays it: the runner's drag and
// solve steps go in as touches, the console turns them into rope moves.
#include <fstream>

#include <gtest/gtest.h>

#include "support/run_game.h"

namespace hh::test {
namespace {

const std::string kFirstStart = R"({"until": {"menu": "PopupGDPR"}, "timeout": 3}
{"tap": "PopupGDPR/btnAgree"}
{"until": {"type": "menu", "name": "MainMenu", "op": "show"}, "timeout": 12}
{"wait": 0.5}
)";
const std::string kRopeMode = R"({"tap": "MainMenu/RopeModeBtn"}
{"until": {"type": "level", "op": "load"}, "timeout": 3}
{"wait": 1.6}
)";
const std::string kSolveAndWin = R"({"solve": true}
{"until": {"type": "menu", "name": "WinMenu", "op": "show"}, "timeout": 10}
)";

// The character must cross x = 0 to reach its goal; a laser shoots up from the floor there and a
// block stops the beam at y = 0.5. Hanging 1.5 below a rope laid over the block, the character
// stays inside the block's shadow; a straight pull slides it through the beam.
constexpr const char* kLaserLevel = R"({
  "home": {"position": [-2.4, -1.5]},
  "goal": {"position": [2.2, -1.5]},
  "toilet": {"position": [3.2, -1.5]},
  "obstacles": [{"position": [0, 1.5], "size": [1.6, 2]}],
  "lasers": [{"position": [0, -5.5], "rotation": 90}],
  "hint": [[-1.4, -1.5], [-1.2, 3.0], [1.2, 3.0], [2.2, -1.5]],
  "wrong": [[-1.4, -1.5], [2.2, -1.5]]
})";

TEST(RopeRescueScenario, FromTheMainMenuTheSolutionWinsAndTheNextStartGoesOnFromLevelTwo) {
  TempDir dir;
  const std::vector<std::string> args = {"--data-dir", dir.path(), "--pref", "bestLevel=int:15"};
  GameRun first = RunHeadless(kFirstStart + kRopeMode + kSolveAndWin, args);
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  EXPECT_EQ(first.Find({{"type", "level"}, {"op", "load"}, {"path", "RopeRescue/Level1"}}).size(), 1u);
  EXPECT_EQ(first.Find({{"type", "sound"}, {"name", "RopeInteract"}}).size(), 1u);
  EXPECT_EQ(first.Find({{"type", "pref"}, {"key", "bestLevelRopeRescue"}, {"value", 2}}).size(), 1u);

  GameRun second = RunHeadless(R"({"until": {"type": "menu", "name": "MainMenu", "op": "show"}, "timeout": 12}
{"wait": 0.5}
)" + kRopeMode,
                               args);
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  EXPECT_EQ(second.Find({{"type", "level"}, {"op", "load"}, {"path", "RopeRescue/Level2"}}).size(), 1u);
}

TEST(RopeRescueScenario, AStraightPullThroughTheBeamLosesAndTheRopeOverTheBlockWins) {
  TempDir dir;
  const std::string file = dir.path() + "/laser.json";
  std::ofstream(file) << kLaserLevel;
  GameRun lost = RunHeadless(R"({"drag": [[-1.4, -1.5], [2.2, -1.5]], "duration": 0.5}
{"until": {"type": "menu", "name": "LoseMenu", "op": "show"}, "timeout": 5}
)",
                             {"--level", file});
  ASSERT_EQ(lost.exitCode, 0) << lost.stderrText;
  EXPECT_EQ(lost.Find({{"type", "level"}, {"op", "recycle"}}).size(), 1u);
  EXPECT_EQ(lost.Find({{"type", "vibrate"}, {"ms", 80}}).size(), 1u);
  EXPECT_TRUE(lost.Find({{"type", "menu"}, {"name", "WinMenu"}}).empty());

  GameRun won = RunHeadless(kSolveAndWin, {"--level", file});
  ASSERT_EQ(won.exitCode, 0) << won.stderrText;
  EXPECT_TRUE(won.Find({{"type", "menu"}, {"name", "LoseMenu"}}).empty());
}

TEST(RopeRescueScenario, ALostLevelReplaysFromTheLoseMenuAndCanThenBeWon) {
  // Level 5's straight pull slides the character over the spikes.
  GameRun run = RunHeadless(R"({"drag": [[-1.4, -1.8], [2.2, -1.8]], "duration": 0.5}
{"until": {"type": "menu", "name": "LoseMenu", "op": "show"}, "timeout": 5}
{"wait": 0.8}
{"tap": "LoseMenu/ReplayBtn"}
{"until": {"type": "level", "op": "load"}, "timeout": 3}
{"wait": 1.6}
)" + kSolveAndWin,
                            {"--level", "RopeRescue/Level5"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto loads = run.Find({{"type", "level"}, {"op", "load"}, {"path", "RopeRescue/Level5"}});
  EXPECT_EQ(loads.size(), 2u);
  EXPECT_EQ(run.Find({{"type", "pref"}, {"key", "bestLevelRopeRescue"}, {"value", 6}}).size(), 1u);
}

}  // namespace
}  // namespace hh::test
