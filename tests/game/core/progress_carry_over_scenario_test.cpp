// Progress a player stored while the game had 60 drawing levels, played with the 200 shipped now.
#include <gtest/gtest.h>

#include "support/run_game.h"

namespace hh::test {
namespace {

// One past the last level is how a player who finished all 60 is stored: with more levels it is
// simply the next one. Nothing is clamped, nothing is rewritten; the home screen counts to 200.
TEST(ProgressCarryOverScenarioTest, ProgressFromSixtyLevelsResumesWhereItStopped) {
  struct Case {
    const char* best;
    const char* label;
    const char* load;
  } cases[] = {
      {"61", "Level 61/200", "Level/Level61"},
      {"37", "Level 37/200", "Level/Level37"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.best);
    TempDir data;
    GameRun run = RunHeadless(
        R"({"until": {"menu": "MainMenu"}, "timeout": 12}
{"tap": "MainMenu/PlayBtn"}
{"until": {"type": "level", "op": "load"}, "timeout": 2}
)",
        {"--data-dir", data.path(), "--pref", "IronSource_Consent=int:1", "--pref",
         std::string("bestLevel=int:") + c.best});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto labels = run.Find({{"type", "label"}, {"name", "levelTxt"}});
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back()["text"], c.label);
    const auto loads = run.Find({{"type", "level"}, {"op", "load"}});
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["path"], c.load);
    for (const auto& warning : run.Find({{"type", "log"}, {"level", "warning"}}))
      EXPECT_EQ(warning["text"].get<std::string>().find("past the last level"), std::string::npos) << warning;
  }
}

}  // namespace
}  // namespace hh::test
