/*
 * Whole games are run headless from scripts of one JSON step per line, to check what the back key
 * does on each screen. One long script walks through the main screens in a single run, and its
 * event log is then searched; a table of shorter scripts covers results, offers and shops, each in
 * a fresh run. The steps depend on one another: a screen that back failed to close would cover the
 * button tapped next, or an awaited event would not come in time.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/resources.h"

#include "support/run_game.h"

namespace hh::test {
namespace {

// Each screen opened, then left with the back key alone; what back must not do is checked too.
TEST(BackKeyScenarioTest, BackLeavesEveryScreenTheWayItsOwnControlWould) {
  // The first back is pressed on the consent popup and must do nothing, because the next step
  // still taps its agree button. Waits after a screen opens or closes give its animation time to
  // finish before the next input.
  GameRun run = RunHeadless(R"({"wait": 1.0}
{"mark": "consent"}
{"key": "back"}
{"wait": 0.5}
{"tap": "PopupGDPR/btnAgree"}
{"until": {"menu": "MainMenu", "op": "show"}, "timeout": 12}
{"wait": 1.5}
{"tap": "MainMenu/SettingBtn"}
{"until": {"menu": "SettingMenu", "op": "show"}, "timeout": 2}
{"wait": 0.6}
{"key": "back"}
{"until": {"type": "menu", "name": "SettingMenu", "op": "hide"}, "timeout": 2}
{"wait": 0.5}
{"tap": "MainMenu/LevelsBtn"}
{"until": {"menu": "LevelMenu", "op": "show"}, "timeout": 2}
{"key": "back"}
{"until": {"menu": "MainMenu", "op": "show"}, "timeout": 2}
{"wait": 0.5}
{"tap": "MainMenu/PlayBtn"}
{"until": {"type": "level", "op": "load"}, "timeout": 2}
{"wait": 1.5}
{"mark": "in level"}
{"key": "back"}
{"until": {"menu": "MainMenu", "op": "show"}, "timeout": 3}
{"wait": 1.5}
{"tap": "MainMenu/PlayBtn"}
{"until": {"type": "level", "op": "load"}, "timeout": 2}
{"wait": 1.5}
{"tap": "IngameMenu/HintBtn"}
{"wait": 0.6}
{"key": "back"}
{"wait": 0.6}
// The no-advert popup covered the hint button; it can be pressed again only once back closed it.
{"tap": "IngameMenu/HintBtn"}
{"wait": 0.6}
{"key": "back"}
{"wait": 0.6}
{"solve": true}
{"until": {"menu": "WinMenu", "op": "show"}, "timeout": 10}
{"wait": 1.5}
{"key": "back"}
{"until": {"menu": "MainMenu", "op": "show"}, "timeout": 3}
{"wait": 1.5}
{"mark": "quit?"}
{"key": "back"}
{"until": {"menu": "QuitMenu", "op": "show"}, "timeout": 2}
{"wait": 0.6}
{"key": "back"}
{"until": {"type": "menu", "name": "QuitMenu", "op": "hide"}, "timeout": 2}
{"wait": 0.5}
{"key": "back"}
{"until": {"menu": "QuitMenu", "op": "show"}, "timeout": 2}
{"wait": 0.6}
{"tap": "QuitMenu/QuitBtn"}
{"mark": "never reached"}
)",
                            {"--ads", "nofill"});
  // Nothing below means much if the script stopped halfway, so a bad exit code ends the test here
  // and prints the run's error output.
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  // One quit although back was pressed on the main menu twice and once on the quit menu: back
  // opens and closes that menu, and just its button ends the game.
  EXPECT_EQ(run.Find({{"type", "app"}, {"op", "quit"}}).size(), 1u);
  EXPECT_TRUE(run.Find({{"type", "mark"}, {"text", "never reached"}}).empty()) << "quitting ends the run";
  // Back in a level went home like the home button: the level was put away.
  EXPECT_EQ(run.Find({{"type", "level"}, {"op", "recycle"}}).size(), 2u);
  // Back on the win menu hides it and goes home, which also accounts for the second recycled
  // level.
  EXPECT_EQ(run.Find({{"type", "menu"}, {"name", "WinMenu"}, {"op", "hide"}}).size(), 1u);
  // Shown twice: the first was closed by back, the second was left through its quit button.
  EXPECT_EQ(run.Find({{"type", "menu"}, {"name", "QuitMenu"}, {"op", "show"}}).size(), 2u);
}

TEST(BackKeyScenarioTest, BackOnResultsAndOffersDoesWhatTheirWayOutDoes) {
  // Counted from the assets so that the "mode done" case starts on the last drawing level even
  // after levels are added or removed. Other file types in the folder are not counted.
  int drawingLevels = 0;
  for (auto& f : std::filesystem::directory_iterator(Resources::AssetsDir() + "/levels/Level"))
    drawingLevels += f.path().extension() == ".json" ? 1 : 0;
  // Shared opening for the cases that begin with a won level: solve it, wait for the win menu and
  // go on to whatever comes next.
  const std::string win = R"({"solve": true}
{"until": {"menu": "WinMenu"}, "timeout": 10}
{"wait": 1.0}
{"tap": "WinMenu/NextBtn"}
)";
  // Each case gives the start-up arguments, the steps that lead to the screen, and the event that
  // must follow back. Cases that start from the main menu set the consent pref, so the consent
  // popup does not stand in the way. The bonus case presses back once too early inside its own
  // script, then waits, so that the common press at the end is the one that counts.
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::string script;  // back is pressed at its end
    // Fields to match in the event log; written into the final "until" step as JSON.
    nlohmann::json after;
  } cases[] = {
      {"lose: home",
       {"--level", "Level/Level7"},
       R"({"drag": [[-3.6, 0], [3.6, 0]], "duration": 0.6}
{"drag": [[0, -5], [0, 3.65]], "duration": 0.8}
{"until": {"menu": "LoseMenu"}, "timeout": 10}
{"wait": 1.0}
)",
       {{"menu", "MainMenu"}}},
      {"bonus offer: missed, the next level plays",
       {"--level", "Level/Level3"},
       // "No, thanks" pops in late; back waits for it like a finger would.
       win + R"({"until": {"menu": "BonusMenu"}, "timeout": 3}
{"wait": 1.0}
{"key": "back"}
{"wait": 3.0}
)",
       {{"type", "level"}, {"op", "load"}, {"path", "Level/Level4"}}},
      {"mode done: home",
       {"--level", "Level/Level" + std::to_string(drawingLevels)},
       win + R"({"until": {"menu": "TransitionModeMenu"}, "timeout": 3}
{"wait": 1.0}
)",
       {{"menu", "MainMenu"}}},
      {"skin shop: home",
       {"--pref", "IronSource_Consent=int:1"},
       R"({"until": {"menu": "MainMenu"}, "timeout": 12}
{"wait": 1.0}
{"tap": "MainMenu/SkinBtn"}
{"until": {"menu": "SkinMenu"}, "timeout": 3}
{"wait": 1.0}
)",
       {{"menu", "MainMenu"}}},
      {"rooms: home",
       {"--pref", "IronSource_Consent=int:1"},
       R"({"until": {"menu": "MainMenu"}, "timeout": 12}
{"wait": 1.0}
{"tap": "MainMenu/DecorBtn"}
{"until": {"menu": "DecorMenu"}, "timeout": 3}
{"wait": 1.0}
)",
       {{"menu", "MainMenu"}}},
      {"pet invitation: put away",
       {"--pref", "IronSource_Consent=int:1", "--pref", "bestLevel=int:6"},
       R"({"until": {"menu": "MainMenu"}, "timeout": 12}
{"wait": 1.0}
{"tap": "MainMenu/PetModeBtn"}
{"until": {"menu": "PetModPopup"}, "timeout": 3}
{"wait": 1.0}
)",
       {{"type", "menu"}, {"name", "PetModPopup"}, {"op", "hide"}}},
      {"rate: put away",
       {"--pref", "IronSource_Consent=int:1", "--pref", "amountPlay=int:5"},
       R"({"until": {"menu": "MainMenu"}, "timeout": 12}
{"wait": 1.0}
{"tap": "MainMenu/PlayBtn"}
{"until": {"menu": "RateMenu"}, "timeout": 3}
{"wait": 1.0}
)",
       {{"type", "menu"}, {"name", "RateMenu"}, {"op", "hide"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The mark in the log separates the steps that reach the screen from the press under test. The
    // event then has three seconds to come.
    GameRun run = RunHeadless(c.script + R"({"mark": "back"}
{"key": "back"}
{"until": )" + c.after.dump() + R"(, "timeout": 3}
)",
                              c.args);
    // The exit code alone decides the case, and a failure does not stop the remaining ones.
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  }
}

}  // namespace
}  // namespace hh::test
