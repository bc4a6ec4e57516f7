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

// A rewarded advert asked for mid-play is refused, as over walking characters in the drawing
// mode; with the rope at rest it opens.
TEST(RopeRescueScenario, NoAdvertOpensWhileAFingerHoldsTheRopeOrTheCharacterIsOnItsWay) {
  const std::string ready =
      R"({"until": {"type": "ad", "format": "rewarded", "op": "available", "available": true}, "timeout": 6}
)";
  const std::string askHint = R"({"tap": "IngameMenu/HintBtn"}
)";
  struct Case {
    const char* name;
    std::string play;  // brings the level to the moment of asking
    std::string after;
    bool busy;
  };
  const Case cases[] = {
      {"a finger holds the rope", R"({"down": [-1.4, -2.6]}
{"move": [0, -2.6]}
)",
       R"({"up": [0, -2.6]}
)",
       true},
      {"the character slides and walks", R"({"solve": true}
)",
       R"({"until": {"type": "menu", "name": "WinMenu", "op": "show"}, "timeout": 10}
)",
       true},
      {"the rope rests short of the goal", R"({"drag": [[-1.4, -2.6], [0.2, -2.6]], "duration": 0.3}
{"wait": 0.5}
)",
       R"({"until": {"menu": "RewardedAd"}, "timeout": 2}
)",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run =
        RunHeadless(ready + c.play + askHint + c.after, {"--level", "RopeRescue/Level1", "--ads", "fill"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.Find({{"type", "ad"}, {"op", "refuse"}, {"placement", "HintLevel"}}).size(),
              c.busy ? 1u : 0u);
    EXPECT_EQ(run.Find({{"menu", "RewardedAd"}}).empty(), c.busy);
  }
}

}  // namespace
}  // namespace hh::test
