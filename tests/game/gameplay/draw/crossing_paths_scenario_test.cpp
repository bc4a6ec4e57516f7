// The headless game playing a crossing three-character level from a level file, the way the
// runner's solve and drag steps move a finger: one frame at a time through the input module.
#include <fstream>

#include <gtest/gtest.h>

#include "game/core/event_variables.h"
#include "support/run_game.h"

namespace hh::test {
namespace {

// The man's diagonal and the woman's detour cross at (2.4, 4), which she passes at 1.8 s and he
// reaches at 2.7 s, their boxes 0.3 apart at the closest; her straight diagonal would meet him
// at (0, 0) at 1.5 s.
constexpr const char* kLevel = R"({
  "eTypeGoal": "Door",
  "characters": [
    {"ID": 1, "eTypeCharacter": "Male", "position": [-3, -5], "hint": [[-3, -5], [3, 5]]},
    {"ID": 2, "eTypeCharacter": "Female", "position": [3, -5], "hint": [[3, -5], [3, 4], [-3, 4], [-3, 5]]},
    {"ID": 3, "eTypeCharacter": "Female", "position": [-4, -1], "hint": [[-4, -1], [-4, 1.5]]}
  ],
  "toilets": [
    {"eTypeToilet": "Male", "position": [3, 5]},
    {"eTypeToilet": "Female", "position": [-3, 5]},
    {"eTypeToilet": "Both", "position": [-4, 1.5]}
  ]
})";

class CrossingPathsScenario : public testing::Test {
 protected:
  CrossingPathsScenario() { std::ofstream(file_) << kLevel; }
  GameRun Play(const std::string& script) { return RunHeadless(script, {"--level", file_}); }

  TempDir dir_;
  std::string file_ = dir_.path() + "/crossing.json";
};

TEST_F(CrossingPathsScenario, TheSolutionWalksEveryoneHomeAtTheSameMoment) {
  GameRun run = Play("{\"solve\": true}\n{\"wait\": 4}\n");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.Find({{"type", "bus"}, {"name", game::EventVariables::StartDraw}}).size(), 3u);
  const auto drawn = run.Find({{"type", "bus"}, {"name", game::EventVariables::EndDraw}});
  ASSERT_EQ(drawn.size(), 3u);
  const auto arrived = run.Find({{"type", "bus"}, {"name", game::EventVariables::EndGame}, {"data", true}});
  ASSERT_EQ(arrived.size(), 3u);
  for (const auto& a : arrived)
    EXPECT_NEAR(a["t"].get<double>() - drawn.back()["t"].get<double>(), 3.0, 0.02);
  EXPECT_TRUE(run.Find({{"type", "bus"}, {"name", game::EventVariables::EndGame}, {"data", false}}).empty());
}

TEST_F(CrossingPathsScenario, TheStraightLineMeetsTheManHalfwayAndLosesOnce) {
  GameRun run = Play(R"({"drag": [[-3, -5], [3, 5]], "duration": 1}
{"drag": [[3, -5], [-3, 5]], "duration": 1}
{"drag": [[-4, -1], [-4, 1.5]], "duration": 0.5}
{"wait": 4}
)");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto drawn = run.Find({{"type", "bus"}, {"name", game::EventVariables::EndDraw}});
  ASSERT_EQ(drawn.size(), 3u);
  const auto lost = run.Find({{"type", "bus"}, {"name", game::EventVariables::EndGame}, {"data", false}});
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_LT(lost[0]["t"].get<double>() - drawn.back()["t"].get<double>(), 1.5);
  EXPECT_TRUE(run.Find({{"type", "bus"}, {"name", game::EventVariables::EndGame}, {"data", true}}).empty());
}

}  // namespace
}  // namespace hh::test
