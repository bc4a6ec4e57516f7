// Whole flows through the headless game: start, consent, the main menu, and the popups on the way.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/scene/resources.h"

#include "game/core/event_variables.h"
#include "support/run_game.h"

namespace hh::test {
namespace {

// Scripts hold one JSON command per line and each piece ends with a newline, so pieces can be
// joined with + as they are. Dropping a final newline would run two commands together.
const std::string kFirstStart = R"({"until": {"menu": "PopupGDPR"}, "timeout": 3}
{"tap": "PopupGDPR/btnAgree"}
{"until": {"type": "menu", "name": "MainMenu", "op": "show"}, "timeout": 12}
{"wait": 0.5}
)";
// For a data folder where consent was already given: it goes straight to waiting for the main
// menu, with no consent popup to tap.
const std::string kLaterStart =
    R"({"until": {"type": "menu", "name": "MainMenu", "op": "show"}, "timeout": 12}
{"wait": 0.5}
)";
const std::string kOpenSettings = R"({"tap": "MainMenu/SettingBtn"}
{"until": {"type": "menu", "name": "SettingMenu", "op": "show"}, "timeout": 2}
{"wait": 0.6}
)";
const std::string kPlayAndWin = R"({"tap": "MainMenu/PlayBtn"}
{"until": {"type": "level", "op": "load"}, "timeout": 3}
{"wait": 1.5}
{"solve": true}
{"until": {"type": "menu", "name": "WinMenu", "op": "show"}, "timeout": 8}
{"wait": 1}
)";

// Returns the payloads in the order they were sent, so comparing the whole vector checks the
// values, their order and that no extra change was announced.
std::vector<bool> MusicEvents(const GameRun& run) {
  std::vector<bool> out;
  for (auto& r : run.Find({{"type", "bus"}, {"name", game::EventVariables::ChangeMusic}}))
    out.push_back(r["data"].get<bool>());
  return out;
}

TEST(PopupFlowsTest, SettingsChosenOnceAreThereAfterARestart) {
  // Both runs use this folder, so it has to outlive them; it is the only thing that carries the
  // settings from the first run to the second.
  TempDir dir;
  const std::vector<std::string> sameFolder = {"--data-dir", dir.path()};
  GameRun first = RunHeadless(kFirstStart + kOpenSettings + R"({"tap": "SettingMenu/MusicBtn"}
{"tap": "SettingMenu/VibrateBtn"}
{"tap": "SettingMenu/BackBtn"}
{"until": {"type": "menu", "name": "MainMenu", "op": "show"}, "timeout": 1}
)",
                              sameFolder);
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  EXPECT_EQ(MusicEvents(first), std::vector<bool>{false});

  // Music was off when the game came back, so the switch now turns it on.
  GameRun second = RunHeadless(kLaterStart + kOpenSettings + R"({"tap": "SettingMenu/MusicBtn"}
{"tap": "SettingMenu/VibrateBtn"}
)",
                               sameFolder);
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  EXPECT_TRUE(second.Find({{"type", "menu"}, {"name", "PopupGDPR"}}).empty()) << "consent is asked once";
  // Had the first run's choice been lost, music would start on again and this tap would announce
  // false.
  EXPECT_EQ(MusicEvents(second), std::vector<bool>{true});
  // The first run switched vibration off, so the same tap must now store it as 1.
  EXPECT_EQ(second.Find({{"type", "pref"}, {"key", "vibrate"}, {"value", 1}}).size(), 1u);
}

// One row gives the play count stored before the start, the taps on the stars, and whether the
// menu opens and asks for a review. The last two are expectations, though opens also decides
// whether the script taps the menu at all.
struct RateFlow {
  int amountPlay;
  std::string taps;  // what the player does with the rate menu
  bool opens, review;
};

// Holds no state, because each case plays in a game run of its own and is judged by its trace.
class RateMenuFlow : public ::testing::TestWithParam<RateFlow> {};

TEST_P(RateMenuFlow, OpensOnEveryFifthCountedPlayAndReviewsGoodRatings) {
  const RateFlow& c = GetParam();
  std::string script = kFirstStart + R"({"tap": "MainMenu/PlayBtn"}
{"until": {"type": "level", "op": "load"}, "timeout": 3}
{"wait": 0.6}
)";
  // The rate button is tapped only where the menu is due. Otherwise the script ends after the
  // level load, and the trace must show no menu.
  if (c.opens) script += c.taps + "{\"tap\": \"RateMenu/RateBtn\"}\n{\"wait\": 0.5}\n";
  GameRun run = RunHeadless(script, {"--pref", "amountPlay=int:" + std::to_string(c.amountPlay)});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.Find({{"type", "menu"}, {"name", "RateMenu"}, {"op", "show"}}).size(), c.opens ? 1u : 0u);
  // The question goes over the level and must neither stop the load nor cause a second one.
  EXPECT_EQ(run.Find({{"type", "level"}, {"op", "load"}, {"path", "Level/Level1"}}).size(), 1u);
  if (!c.opens) return;
  // The rating is stored whatever its score, so the two-star row also expects 1 here while asking
  // for no review.
  EXPECT_EQ(run.Find({{"type", "pref"}, {"key", "rate"}, {"value", 1}}).size(), 1u);
  EXPECT_EQ(run.Find({{"type", "review"}, {"op", "request"}}).size(), c.review ? 1u : 0u);
  // A desktop has no review to give: the game's web page opens instead.
  EXPECT_EQ(run.Find({{"type", "open_url"}}).size(), c.review ? 1u : 0u);
  EXPECT_EQ(run.Find({{"type", "menu"}, {"name", "RateMenu"}, {"op", "hide"}}).size(), 1u);
}

// A count of 4 stays quiet while 5 and 10 ask. Two stars bring no review and three do, and leaving
// the stars untouched counts as a good rating.
INSTANTIATE_TEST_SUITE_P(Plays, RateMenuFlow,
                         ::testing::Values(RateFlow{4, "", false, false}, RateFlow{5, "", true, true},
                                           RateFlow{10, "{\"tap\": \"RateMenu/StarBtn2\"}\n", true, false},
                                           RateFlow{5, "{\"tap\": \"RateMenu/StarBtn3\"}\n", true, true}));

TEST(PopupFlowsTest, TheRateQuestionComesOnceASessionAndNeverAfterARating) {
  // Leaving the level and playing it again loads it twice with the counter still at five; the
  // first time the player puts the question away unanswered (back), when it is there.
  auto twice = [](const std::string& answer) {
    // The answer is spliced in before the tap on the back button, so that the rate menu is gone by
    // the time the in-game menu is needed.
    return kFirstStart + R"({"tap": "MainMenu/PlayBtn"}
{"until": {"type": "level", "op": "load"}, "timeout": 3}
{"wait": 0.6}
)" + answer + R"({"tap": "IngameMenu/BackBtn"}
{"until": {"type": "menu", "name": "MainMenu", "op": "show"}, "timeout": 3}
{"wait": 0.6}
{"tap": "MainMenu/PlayBtn"}
{"until": {"type": "level", "op": "load"}, "timeout": 3}
{"wait": 0.6}
)";
  };
  struct Case {
    const char* what;
    const char* rated;
    std::string answer;
    size_t shows;
  };
  // The unrated player is asked at the first load and not at the second, though the counter still
  // says five. The one who rated before sees no menu, so that script has nothing to put away.
  for (const Case& c : {Case{"not rated", "rate=int:0", "{\"key\": \"back\"}\n{\"wait\": 0.6}\n", 1},
                        Case{"rated before", "rate=int:1", "", 0}}) {
    SCOPED_TRACE(c.what);
    GameRun run = RunHeadless(twice(c.answer), {"--pref", "amountPlay=int:5", "--pref", c.rated});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // Proves that the second play took place. Without it, a single showing could just mean that
    // the level was loaded once.
    EXPECT_EQ(run.Find({{"type", "level"}, {"op", "load"}, {"path", "Level/Level1"}}).size(), 2u);
    EXPECT_EQ(run.Find({{"type", "menu"}, {"name", "RateMenu"}, {"op", "show"}}).size(), c.shows);
  }
}

// The stored best level of 3 makes the play button open level 3, whose win brings the offer. With
// no ad to show, accepting ends in the unavailable popup, and declining afterwards must lead on to
// level 4.
TEST(PopupFlowsTest, TheBonusOfferAfterTheThirdLevelCanBeDeclined) {
  GameRun run = RunHeadless(kFirstStart + kPlayAndWin + R"({"tap": "WinMenu/NextBtn"}
{"until": {"type": "menu", "name": "BonusMenu", "op": "show"}, "timeout": 2}
{"wait": 0.6}
{"tap": "BonusMenu/PlayBonus"}
{"wait": 0.5}
{"tap": "AdsUnavailablePopUp/CloseBtn"}
{"wait": 0.5}
{"tap": "BonusMenu/MissIt"}
{"until": {"type": "level", "op": "load", "path": "Level/Level4"}, "timeout": 2}
)",
                            {"--pref", "bestLevel=int:3"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(run.Find({{"type", "level"}, {"path", "LevelBonus/Level1"}}).empty());
  // A single hide means that the failed ad left the offer standing and only the refusal closed it.
  EXPECT_EQ(run.Find({{"type", "menu"}, {"name", "BonusMenu"}, {"op", "hide"}}).size(), 1u);
}

// Counts the level files on disk, so the test that starts at the last level follows along when
// levels are added. Each comparison adds 1 or 0, and a missing folder throws.
int DrawingLevels() {
  int n = 0;
  for (auto& entry : std::filesystem::directory_iterator(Resources::AssetsDir() + "/levels/Level"))
    n += entry.path().extension() == ".json";
  return n;
}

// The best level is set to the last drawing level, so winning it leaves no next level to load and
// the Next button has to open the mode transition.
TEST(PopupFlowsTest, TheLastDrawingLevelLeadsToTheModeTransitionAndHome) {
  GameRun run = RunHeadless(kFirstStart + kPlayAndWin + R"({"tap": "WinMenu/NextBtn"}
{"until": {"type": "menu", "name": "TransitionModeMenu", "op": "show"}, "timeout": 2}
{"wait": 0.6}
{"tap": "TransitionModeMenu/HomeBtn"}
{"until": {"type": "menu", "name": "MainMenu", "op": "show"}, "timeout": 1}
)",
                            {"--pref", "bestLevel=int:" + std::to_string(DrawingLevels())});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  // Home, not the Rope Rescue button beside it: nothing else loads.
  EXPECT_EQ(run.Find({{"type", "level"}, {"op", "load"}}).size(), 1u);
}

}  // namespace
}  // namespace hh::test
