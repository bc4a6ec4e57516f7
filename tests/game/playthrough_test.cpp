#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/profile/int_list_preference.h"
#include "support/run_game.h"

namespace hh::test {
namespace {

using nlohmann::json;

// Every drawing level the game ships.
int CountLevels() {
  int n = 0;
  while (std::filesystem::exists(std::string(HH_TESTS_DIR) + "/../assets/levels/Level/Level" +
                                 std::to_string(n + 1) + ".json"))
    ++n;
  return n;
}

const int kLevels = CountLevels();
constexpr int kLostLevel = 8;   // its straight line runs through the spikes
constexpr int kHomeLevel = 10;  // left through the back button, then continued
// The rate menu loads after the fifth counted win and, once rated there, never again; a bonus is
// offered after every third level but the last.
std::set<int> Every(int first, int step, int below) {
  std::set<int> out;
  for (int level = first; level < below; level += step) out.insert(level);
  return out;
}
const std::set<int> kRateAt = {6};
const std::set<int> kBonusAfter = Every(3, 3, kLevels);
constexpr int kAcceptBonusAfter = 6;  // no advert here: the no-video popup, then declined

std::string Line(const json& step) {
  return step.dump() + "\n";
}

// The line the level file names as the obvious mistake.
json WrongLine(int level) {
  std::ifstream file(std::string(HH_TESTS_DIR) + "/../assets/levels/Level/Level" + std::to_string(level) +
                     ".json");
  return json::parse(file, nullptr, false)["characters"][0]["wrong"];
}

std::string WaitLoad() {
  return Line({{"until", {{"type", "level"}, {"op", "load"}}}, {"timeout", 4}});
}

// A first start from consent through every drawing level to the screen that says they are done.
std::string LongPath() {
  std::string s;
  s += Line({{"until", {{"menu", "PopupGDPR"}}}, {"timeout", 12}});
  s += Line({{"tap", "PopupGDPR/btnAgree"}});
  s += Line({{"until", {{"menu", "MainMenu"}}}, {"timeout", 12}});
  s += Line({{"wait", 1}});
  s += Line({{"tap", "MainMenu/PlayBtn"}});
  for (int level = 1; level <= kLevels; ++level) {
    s += WaitLoad() + Line({{"wait", 1.5}});
    if (level == kLostLevel) {
      s += Line({{"drag", WrongLine(level)}, {"duration", 0.6}});
      s += Line({{"until", {{"menu", "LoseMenu"}}}, {"timeout", 10}}) + Line({{"wait", 1.5}});
      s += Line({{"tap", "LoseMenu/ReplayBtn"}}) + WaitLoad() + Line({{"wait", 1.5}});
    }
    if (level == kHomeLevel) {
      s += Line({{"tap", "IngameMenu/BackBtn"}});
      s += Line({{"until", {{"type", "menu"}, {"name", "MainMenu"}, {"op", "show"}}}, {"timeout", 4}});
      s += Line({{"wait", 1.5}}) + Line({{"tap", "MainMenu/SettingBtn"}}) + Line({{"wait", 1}});
      for (const char* toggle : {"MusicBtn", "SoundBtn", "VibrateBtn"})
        s += Line({{"tap", std::string("SettingMenu/") + toggle}}) + Line({{"wait", 0.3}});
      s += Line({{"mark", "quiet"}});
      s += Line({{"tap", "SettingMenu/BackBtn"}}) + Line({{"wait", 1}});
      s += Line({{"tap", "MainMenu/PlayBtn"}}) + WaitLoad() + Line({{"wait", 1.5}});
    }
    if (kRateAt.count(level))
      s += Line({{"tap", "RateMenu/StarBtn4"}}) + Line({{"tap", "RateMenu/RateBtn"}}) + Line({{"wait", 1}});
    s += Line({{"solve", true}});
    s += Line({{"until", {{"menu", "WinMenu"}}}, {"timeout", 10}}) + Line({{"wait", 2}});
    s += Line({{"tap", "WinMenu/NextBtn"}});
    if (kBonusAfter.count(level)) {
      s += Line({{"until", {{"menu", "BonusMenu"}}}, {"timeout", 4}}) + Line({{"wait", 4}});
      if (level == kAcceptBonusAfter)
        s += Line({{"tap", "BonusMenu/PlayBonus"}}) + Line({{"wait", 1}}) +
             Line({{"tap", "AdsUnavailablePopUp/CloseBtn"}}) + Line({{"wait", 1}});
      s += Line({{"tap", "BonusMenu/MissIt"}});
    }
  }
  s += Line({{"until", {{"menu", "TransitionModeMenu"}}}, {"timeout", 6}}) + Line({{"wait", 1.5}});
  s += Line({{"tap", "TransitionModeMenu/HomeBtn"}});
  s += Line({{"until", {{"type", "menu"}, {"name", "MainMenu"}, {"op", "show"}}}, {"timeout", 4}});
  s += Line({{"wait", 1.5}});
  return s;
}

std::vector<std::string> Field(const std::vector<json>& records, const char* key) {
  std::vector<std::string> out;
  for (auto& r : records) out.push_back(r[key].get<std::string>());
  return out;
}

int LastPref(const GameRun& run, const char* key) {
  auto prefs = run.Find({{"type", "pref"}, {"key", key}});
  return prefs.empty() ? -1 : prefs.back()["value"].get<int>();
}

TEST(PlaythroughTest, EveryDrawingLevelInOrderWithTheCoinsTheyPaidAndAllKeptForTheNextStart) {
  TempDir dir;
  const std::vector<std::string> sameFolder = {"--data-dir", dir.path()};
  // The shop's offers (the rooms' one-time invitation, a skin every fifth win, a toilet on
  // toilet levels) come and go with the coins and the random draws; the shop scenarios play
  // them, so this player already owns every look.
  auto owns = [](const char* key, int count) {
    std::vector<int> all;
    for (int i = 0; i < count; ++i) all.push_back(i);
    return std::string(key) + "=string:" + game::EncodeIntList(all);
  };
  std::vector<std::string> firstRun = sameFolder;
  firstRun.insert(firstRun.end(), {"--pref", "IsFirstShowBuildMenu=int:1", "--pref", owns("SkinMaleOwner", 8),
                                   "--pref", owns("SkinFemaleOwner", 4), "--pref", owns("ToiletOwner", 6)});
  GameRun run = RunHeadless(LongPath(), firstRun);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(run.Find({{"type", "error"}}).empty());
  EXPECT_TRUE(run.Find({{"type", "log"}, {"level", "warning"}}).empty()) << run.stderrText;
  EXPECT_TRUE(run.Find({{"type", "log"}, {"level", "error"}}).empty()) << run.stderrText;

  // Each level once and in order; the lost one is played again, the left one continued.
  std::vector<std::string> expected;
  for (int level = 1; level <= kLevels; ++level) {
    const int times = level == kLostLevel || level == kHomeLevel ? 2 : 1;
    for (int i = 0; i < times; ++i) expected.push_back("Level/Level" + std::to_string(level));
  }
  EXPECT_EQ(Field(run.Find({{"type", "level"}, {"op", "load"}}), "path"), expected);
  EXPECT_EQ(run.Find({{"type", "menu"}, {"name", "WinMenu"}, {"op", "show"}}).size(), size_t(kLevels));
  EXPECT_EQ(run.Find({{"type", "menu"}, {"name", "LoseMenu"}, {"op", "show"}}).size(), 1u);
  EXPECT_EQ(run.Find({{"type", "menu"}, {"name", "BonusMenu"}, {"op", "show"}}).size(), kBonusAfter.size());
  EXPECT_EQ(run.Find({{"type", "menu"}, {"name", "RateMenu"}, {"op", "show"}}).size(), kRateAt.size());
  EXPECT_EQ(run.Find({{"type", "menu"}, {"name", "TransitionModeMenu"}, {"op", "show"}}).size(), 1u);

  // The balance is the sum of the rewards the win screens showed, and the counter ends on it.
  int rewards = 0;
  for (auto& label : run.Find({{"type", "label"}, {"name", "toiletTxt"}}))
    rewards += std::stoi(label["text"].get<std::string>());
  EXPECT_GE(rewards, 10 * kLevels);
  EXPECT_EQ(LastPref(run, "coin"), rewards);
  auto counter = run.Find({{"type", "label"}, {"name", "coinText"}});
  ASSERT_FALSE(counter.empty());
  EXPECT_EQ(counter.back()["text"], std::to_string(rewards));
  EXPECT_EQ(LastPref(run, "bestLevel"), kLevels + 1);

  // Once sound and vibration are off, nothing plays or shakes, and the music stops.
  double quiet = run.Find({{"type", "mark"}, {"text", "quiet"}}).at(0)["t"].get<double>();
  for (auto& r : run.trace) {
    if (r["t"].get<double>() <= quiet) continue;
    EXPECT_FALSE(r["type"] == "vibrate") << r;
    EXPECT_FALSE(r["type"] == "sound" && r["op"] == "play") << r;
  }
  EXPECT_EQ(run.Find({{"type", "sound"}, {"channel", "music"}, {"op", "stop"}}).size(), 1u);

  // A second start on the same folder: no consent, the music stays off, the progress and coins
  // stand and the next play goes straight to the screen that says every level is done.
  GameRun again = RunHeadless(R"({"until": {"menu": "MainMenu"}, "timeout": 12}
{"wait": 1.5}
{"tap": "MainMenu/PlayBtn"}
{"until": {"menu": "TransitionModeMenu"}, "timeout": 3}
)",
                              sameFolder);
  ASSERT_EQ(again.exitCode, 0) << again.stderrText;
  EXPECT_TRUE(again.Find({{"type", "menu"}, {"name", "PopupGDPR"}}).empty());
  EXPECT_TRUE(again.Find({{"type", "sound"}, {"channel", "music"}, {"op", "play"}}).empty());
  EXPECT_TRUE(again.Find({{"type", "level"}}).empty());
  EXPECT_TRUE(again.Find({{"type", "error"}}).empty());
  auto shown = again.Find({{"type", "label"}, {"name", "coinText"}});
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front()["text"], std::to_string(rewards));
}

}  // namespace
}  // namespace hh::test
