/*
 * Plays a purchase through the whole headless game, then starts the game again to see whether it
 * lasted. The script is built from JSON steps, and each run leaves a trace that the test searches
 * for records. Both runs share one data directory, which is the only link between them.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/run_game.h"

namespace hh::test {
namespace {

using nlohmann::json;

// The script format takes one JSON step per line, so the newline is part of the step.
std::string Line(const json& step) {
  return step.dump() + "\n";
}

// Waits for the level to load before solving it, because a solve needs a level to act on. The
// pause after the win screen appears comes before the caller's next tap on one of its buttons.
std::string WinTheLevel() {
  return Line({{"until", {{"type", "level"}, {"op", "load"}}}, {"timeout", 4}}) + Line({{"wait", 1.5}}) +
         Line({{"solve", true}}) + Line({{"until", {{"menu", "WinMenu"}}}, {"timeout", 10}}) +
         Line({{"wait", 2.5}});
}

// A returning player with 30 coins wins two levels (ten coins each), opens the rooms from the
// win screen and buys the bath for 50. The next start finds it in the room and the coins gone.
TEST(DecorScenarioTest, ARoomObjectBoughtFromTheWinScreenIsStillThereAfterARestart) {
  TempDir dir;
  const std::vector<std::string> args = {"--data-dir",  dir.path(), "--pref",
                                         "coin=int:30", "--pref",   "IsFirstShowBuildMenu=int:1"};
  std::string script;
  script +=
      Line({{"until", {{"menu", "PopupGDPR"}}}, {"timeout", 12}}) + Line({{"tap", "PopupGDPR/btnAgree"}});
  script += Line({{"until", {{"menu", "MainMenu"}}}, {"timeout", 12}}) + Line({{"wait", 1}});
  script += Line({{"tap", "MainMenu/PlayBtn"}}) + WinTheLevel();
  script += Line({{"tap", "WinMenu/NextBtn"}}) + WinTheLevel();
  script += Line({{"tap", "WinMenu/BuildBtn"}});
  script += Line({{"until", {{"menu", "DecorMenu"}}}, {"timeout", 2}}) + Line({{"wait", 0.5}});
  script += Line({{"tap", "Room0/UnlockObj0"}}) + Line({{"wait", 1.5}});
  script += Line({{"tap", "DecorMenu/BackBtn"}}) + Line({{"wait", 0.5}});
  GameRun run = RunHeadless(script, args);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(run.Find({{"type", "error"}}).empty());
  EXPECT_EQ(run.Find({{"type", "decor"}, {"op", "appear"}}).size(), 1u)
      << "nothing owned before the purchase";
  const auto coins = run.Find({{"type", "pref"}, {"key", "coin"}});
  ASSERT_FALSE(coins.empty());
  // 30 coins plus two wins of 10 make exactly the price of 50, so a missing win reward would block
  // the purchase and a double charge could not end at 0.
  EXPECT_EQ(coins.back()["value"], 0);
  EXPECT_EQ(run.Find({{"type", "sound"}, {"name", "PopPrize"}}).size(), 1u);
  // Back over the win screen, not home.
  EXPECT_TRUE(run.Find({{"type", "menu"}, {"name", "MainMenu"}, {"op", "show"}}).size() == 1u);

  // No --pref is passed this time, so the coins and the bought object can only come from what the
  // first run stored.
  GameRun again =
      RunHeadless(Line({{"until", {{"menu", "MainMenu"}}}, {"timeout", 12}}) + Line({{"wait", 1}}) +
                      Line({{"tap", "MainMenu/DecorBtn"}}) + Line({{"wait", 1}}),
                  {"--data-dir", dir.path()});
  ASSERT_EQ(again.exitCode, 0) << again.stderrText;
  const auto owned = again.Find({{"type", "decor"}, {"op", "appear"}});
  // Nothing is bought in this run, so the one appear record comes from the object the profile
  // already owns.
  ASSERT_EQ(owned.size(), 1u);
  EXPECT_EQ(owned[0]["room"], 0);
  EXPECT_EQ(owned[0]["object"], 0);
  auto shown = again.Find({{"type", "label"}, {"name", "coinText"}});
  ASSERT_FALSE(shown.empty());
  // Looks at the first text of the label, so an outdated amount shown for a moment would fail too.
  EXPECT_EQ(shown.front()["text"], "0");
}

}  // namespace
}  // namespace hh::test
