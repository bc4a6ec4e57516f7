/*
 * Runs the headless game with short scripts and checks the timing in its trace, its exit codes and
 * its error texts. A finished script exits with 0, a failed step with 1 and a script that cannot
 * be parsed with 2.
 */
#include <gtest/gtest.h>

#include "support/run_game.h"

namespace hh::test {
namespace {

TEST(HeadlessRunnerTest, PlaysAScriptAndWritesItsTrace) {
  GameRun run = RunHeadless(R"({"wait": 0.5}
{"mark": "half a second"}
{"until": {"type": "mark", "text": "half a second"}, "timeout": 1}
{"wait": 0.25}
{"mark": "end"}
)");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto marks = run.Find({{"type", "mark"}});
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_NEAR(marks[0]["t"].get<double>(), 0.5, 1e-3);
  // Half a second at 60 frames per second is 30 frames.
  EXPECT_EQ(marks[0]["frame"], 30);
  // The two waits add up to 0.75 s, so the until step in between cost no time.
  EXPECT_NEAR(marks[1]["t"].get<double>(), 0.75, 1e-3);
}

TEST(HeadlessRunnerTest, AFailedStepWritesAnErrorAndExitsOne) {
  GameRun run = RunHeadless(R"({"mark": "before"}
{"until": {"type": "never"}, "timeout": 0.5}
{"mark": "after"}
)");
  EXPECT_EQ(run.exitCode, 1);
  auto errors = run.Find({{"type", "error"}});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0]["text"].get<std::string>().find("line 2"), std::string::npos);
  // The step gives up exactly when its timeout of 0.5 s is over.
  EXPECT_NEAR(errors[0]["t"].get<double>(), 0.5, 1e-3);
  EXPECT_TRUE(run.Find({{"type", "mark"}, {"text", "after"}}).empty());
}

TEST(HeadlessRunnerTest, AMalformedScriptExitsTwoNamingTheLine) {
  GameRun run = RunHeadless("{\"wait\": 1}\n{\"wait\": \"long\"}\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.stderrText.find("script line 2"), std::string::npos) << run.stderrText;
}

TEST(HeadlessRunnerTest, MaxTimeStopsTheRun) {
  GameRun run = RunHeadless("{\"wait\": 5}\n{\"mark\": \"late\"}\n", {"--max-time", "1"});
  // Reaching the time limit is not a failure, though the mark after the 5 s wait is never written.
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(run.Find({{"type", "mark"}}).empty());
}

}  // namespace
}  // namespace hh::test
