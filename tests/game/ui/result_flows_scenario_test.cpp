// Flows that leave a result card some other way than its own buttons.
#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/resources.h"

#include "game/profile/int_list_preference.h"
#include "support/run_game.h"

namespace hh::test {
namespace {

int DrawingLevels() {
  int n = 0;
  for (auto& entry : std::filesystem::directory_iterator(Resources::AssetsDir() + "/levels/Level"))
    n += entry.path().extension() == ".json";
  return n;
}

// Owning every toilet, the player is offered none on the way.
std::string OwnsEveryToilet() {
  std::vector<int> all;
  for (int i = 0; i < 6; ++i) all.push_back(i);
  return "ToiletOwner=string:" + game::EncodeIntList(all);
}

const std::string kStart = R"({"until": {"menu": "PopupGDPR"}, "timeout": 3}
{"tap": "PopupGDPR/btnAgree"}
{"until": {"type": "menu", "name": "MainMenu", "op": "show"}, "timeout": 12}
{"wait": 0.5}
)";

// Win level 3, watch the bonus offer's video, win the bonus level, open the rooms from its win
// card; back closes the rooms (the screen on top), and home from the card is the drawing mode's.
TEST(ResultFlowsScenarioTest, HomeAfterABonusWinAndTheRoomsIsTheDrawingModes) {
  GameRun run = RunHeadless(kStart + R"({"until": {"menu": "AppOpenAd"}, "timeout": 3}
{"tap": "AppOpenAd/CloseBtn"}
{"wait": 0.5}
{"tap": "MainMenu/PlayBtn"}
{"until": {"type": "level", "op": "load", "path": "Level/Level3"}, "timeout": 3}
{"wait": 1.5}
{"solve": true}
{"until": {"menu": "WinMenu"}, "timeout": 10}
{"wait": 1.5}
{"tap": "WinMenu/NextBtn"}
{"until": {"menu": "BonusMenu"}, "timeout": 3}
{"wait": 0.6}
{"tap": "BonusMenu/PlayBonus"}
{"until": {"type": "ad", "op": "reward"}, "timeout": 8}
{"tap": "RewardedAd/CloseBtn"}
{"until": {"type": "level", "op": "load", "path": "LevelBonus/Level1"}, "timeout": 3}
{"wait": 1.5}
{"solve": true}
{"until": {"menu": "WinMenu"}, "timeout": 10}
{"wait": 1.5}
{"tap": "WinMenu/BuildBtn"}
{"until": {"menu": "DecorMenu"}, "timeout": 3}
{"wait": 0.6}
{"mark": "back over the rooms"}
{"key": "back"}
{"until": {"type": "menu", "name": "DecorMenu", "op": "hide"}, "timeout": 3}
{"wait": 0.6}
{"mark": "home"}
{"tap": "WinMenu/BackBtn"}
{"until": {"type": "menu", "name": "MainMenu", "op": "show"}, "timeout": 3}
{"wait": 1.5}
{"tap": "MainMenu/PlayBtn"}
{"until": {"type": "level", "op": "load"}, "timeout": 3}
)",
                            {"--ads", "fill", "--pref", "bestLevel=int:3", "--pref", "IsFirstShowBuildMenu=int:1", "--pref",
                             OwnsEveryToilet()});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const double back = run.Find({{"type", "mark"}, {"text", "back over the rooms"}}).at(0)["t"];
  const double home = run.Find({{"type", "mark"}, {"text", "home"}}).at(0)["t"];
  // Between back and home the win card stays, and so does everything under it.
  for (const char* name : {"WinMenu", "MainMenu"})
    for (const auto& r : run.Find({{"type", "menu"}, {"name", name}})) {
      const double t = r["t"];
      EXPECT_FALSE(t > back && t < home) << "back acted on " << name << " under the rooms";
    }
  auto labels = run.Find({{"type", "label"}, {"name", "levelTxt"}});
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.back()["text"], "Level 4/" + std::to_string(DrawingLevels()));
  auto loads = run.Find({{"type", "level"}, {"op", "load"}});
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads.back()["path"], "Level/Level4") << "PLAY goes on with the drawing mode";
}

// The fifth counted win fills the skin bar in 1.3 s; Next may come before, when the rate question
// is due at the next load too. Whenever Next comes, no two popups are ever up at once.
TEST(ResultFlowsScenarioTest, NextBeforeTheRewardBarFillsLeavesOnePopupAtATime) {
  for (double tapAt : {0.8, 1.0, 1.2}) {
    SCOPED_TRACE(tapAt);
    GameRun run = RunHeadless(R"({"solve": true}
{"until": {"menu": "WinMenu"}, "timeout": 10}
{"wait": )" + std::to_string(tapAt) + R"(}
{"tap": "WinMenu/NextBtn"}
{"wait": 3}
)",
                              {"--pref", "bestLevel=int:2", "--pref", "amountPlay=int:4", "--pref",
                               "idSkinReward=int:1", "--pref", OwnsEveryToilet(), "--level", "Level/Level1"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    int up = 0, most = 0, shown = 0;
    for (const auto& r : run.trace) {
      if (r.value("type", "") != "menu") continue;
      const std::string name = r["name"];
      if (name != "TrySkinMenu" && name != "RateMenu") continue;
      const bool show = r["op"] == "show";
      up += show ? 1 : -1;
      shown += show;
      most = std::max(most, up);
    }
    EXPECT_EQ(most, 1) << "the try-skin offer and the rate question together";
    EXPECT_EQ(shown, 1);
  }
}

}  // namespace
}  // namespace hh::test
