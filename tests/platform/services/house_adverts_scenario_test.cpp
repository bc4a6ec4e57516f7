/*
 * Plays the game headless from scripts of JSON steps and judges each run by its exit code and by
 * the trace records it leaves. Steps tap controls, press keys, wait, or hold until a matching
 * record turns up, and a step that cannot be met makes the run fail. The --ads option, or an "ads"
 * step in mid-run, decides how the advert network behaves. Most checks count records, since a
 * reward paid twice matters as much as one not paid at all.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_game.h"

namespace hh::test {
namespace {

using nlohmann::json;

// Waits for the rewarded video to be ready, as a player would see its button light up.
const char* kRewardedReady =
    R"({"until": {"type": "ad", "format": "rewarded", "op": "available", "available": true}, "timeout": 6})";
// Level 7 lost: the man's straight line crosses the woman's.
const char* kLoseLevel7 = R"({"drag": [[-3.6, 0], [3.6, 0]], "duration": 0.6}
{"drag": [[0, -5], [0, 3.65]], "duration": 0.8}
{"until": {"menu": "LoseMenu"}, "timeout": 10}
{"wait": 0.8})";

// One way of earning a reward, from starting the game to the proof that it was paid. The same
// entries serve the runs with and without adverts, so args must not choose an advert mode.
struct RewardedPath {
  const char* placement;
  std::vector<std::string> args;
  std::string reach;   // script lines that bring the button on screen
  std::string button;  // the control that asks for the advert
  // Must match nothing unless the reward is paid: the tests expect exactly one match with fill and
  // none with nofill.
  json granted;        // the record the reward leads to
};

// The reach script is empty where the button is already on screen when the level starts. Skips are
// proved by the next level loading, so skipping level 2 must load Level/Level3 and skipping the
// lost level 7 must load Level/Level8.
std::vector<RewardedPath> RewardedPaths() {
  return {
      {"HintLevel",
       {"--level", "Level/Level2"},
       "",
       "IngameMenu/HintBtn",
       {{"type", "sound"}, {"name", "Hint"}}},
      {"SkipLevel",
       {"--level", "Level/Level2"},
       "",
       "IngameMenu/SkipBtn",
       {{"type", "level"}, {"op", "load"}, {"path", "Level/Level3"}}},
      {"SkipLose",
       {"--level", "Level/Level7"},
       kLoseLevel7,
       "LoseMenu/SkipBtn",
       {{"type", "level"}, {"op", "load"}, {"path", "Level/Level8"}}},
      {"PlayBonus",
       {"--level", "Level/Level3"},
       R"({"solve": true}
{"until": {"menu": "WinMenu"}, "timeout": 10}
{"wait": 1.0}
{"tap": "WinMenu/NextBtn"}
{"until": {"menu": "BonusMenu"}, "timeout": 3}
{"wait": 0.6})",
       "BonusMenu/PlayBonus",
       {{"type", "level"}, {"op", "load"}, {"path", "LevelBonus/Level1"}}},
      {"TrySkin",
       {"--level", "Level/Level7", "--pref", "amountPlay=int:4", "--pref", "idSkinReward=int:1"},
       R"({"solve": true}
{"until": {"menu": "TrySkinMenu"}, "timeout": 15}
{"wait": 0.5})",
       "TrySkinMenu/TrySkin",
       {{"type", "bus"}, {"name", "ChangeSkin"}}},
  };
}

// Ends each entry with a newline and drops empty ones, so a path without a reach script leaves no
// blank line: "a", "" and "b" give "a\nb\n". An entry may itself hold several lines.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string out;
  for (const auto& l : lines)
    if (!l.empty()) out += l + "\n";
  return out;
}

TEST(HouseAdvertsScenarioTest, EveryRewardedPathPaysOnceAfterTheVideoWithFill) {
  for (const RewardedPath& p : RewardedPaths()) {
    SCOPED_TRACE(p.placement);
    std::vector<std::string> args = p.args;
    args.insert(args.end(), {"--ads", "fill"});
    // The script waits for the video to load before anything else, since a tap without one brings
    // up the popup instead. The card is closed only after the reward record, and the last 2.5
    // seconds give the payment, or a wrong second one, time to reach the trace.
    GameRun run =
        RunHeadless(Lines({kRewardedReady, p.reach, R"({"tap": ")" + p.button + R"("})",
                           R"({"until": {"menu": "RewardedAd"}, "timeout": 2})",
                           R"({"until": {"type": "ad", "op": "reward"}, "timeout": 7})",
                           R"({"tap": "RewardedAd/CloseBtn"})",
                           R"({"until": {"type": "ad", "format": "rewarded", "op": "close"}, "timeout": 2})",
                           R"({"wait": 2.5})"}),
                    args);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.Find(p.granted).size(), 1u);
    // Comparing the whole list checks the order and also rules out a repeated or extra step, such
    // as a second "reward" for the same placement.
    std::vector<std::string> steps;
    for (auto& r : run.Find({{"type", "ad"}, {"format", "rewarded"}, {"placement", p.placement}}))
      steps.push_back(r["op"]);
    EXPECT_EQ(steps, (std::vector<std::string>{"request", "show", "open", "start", "impression", "end",
                                               "reward", "close"}));
    // The countdown is the card's: the reward comes five seconds after it opened.
    auto open = run.Find({{"type", "ad"}, {"op", "open"}, {"placement", p.placement}});
    auto reward = run.Find({{"type", "ad"}, {"op", "reward"}, {"placement", p.placement}});
    // Fatal, because the next line reads reward[0].
    ASSERT_EQ(reward.size(), 1u);
    // The tolerance of 0.05 seconds is three frames at 60 a second.
    EXPECT_NEAR(reward[0]["t"].get<double>() - open[0]["t"].get<double>(), 5.0, 0.05);
    EXPECT_TRUE(run.Find({{"menu", "AdsUnavailablePopUp"}}).empty());
    // The video's made-up revenue reaches both revenue reports.
    EXPECT_EQ(run.Find({{"type", "analytics"},
                        {"name", "ad_Impression_ironsource"},
                        {"params", {{"placement", p.placement}, {"ad_source", "house"}, {"value", 0.0215}}}})
                  .size(),
              1u);
    EXPECT_FALSE(run.Find({{"type", "attribution"}}).empty());
  }
}

TEST(HouseAdvertsScenarioTest, EveryRewardedPathShowsTheNoAdvertPopupWithNoFill) {
  for (const RewardedPath& p : RewardedPaths()) {
    SCOPED_TRACE(p.placement);
    std::vector<std::string> args = p.args;
    args.insert(args.end(), {"--ads", "nofill"});
    // There is no wait for a ready video here, as it would time out with nofill; one second passes
    // instead. The popup must also go away when closed, and the two seconds after that would
    // reveal a reward paid late.
    GameRun run = RunHeadless(
        Lines({p.reach, R"({"wait": 1})", R"({"tap": ")" + p.button + R"("})",
               R"({"until": {"menu": "AdsUnavailablePopUp"}, "timeout": 2})", R"({"wait": 0.5})",
               R"({"tap": "AdsUnavailablePopUp/CloseBtn"})",
               R"({"until": {"type": "menu", "name": "AdsUnavailablePopUp", "op": "hide"}, "timeout": 2})",
               R"({"wait": 2})"}),
        args);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.Find(p.granted).empty());
    EXPECT_TRUE(run.Find({{"type", "ad"}, {"format", "rewarded"}, {"op", "show"}}).empty());
    // The failure has to come from loading. A "show" stage would mean the game had tried to open
    // an advert it did not have.
    EXPECT_FALSE(
        run.Find({{"type", "ad"}, {"format", "rewarded"}, {"op", "fail"}, {"stage", "load"}}).empty());
  }
}

TEST(HouseAdvertsScenarioTest, ClosingARewardedVideoEarlyAsksOnceAndGrantsNothing) {
  struct Case {
    const char* what;
    std::string closing;
  };
  // Both ways out stay well inside the five-second video: the first close comes after about one
  // second and the second after about two. In the second case no StopBtn is tapped, so the run
  // succeeds only if the repeated close ends the card without asking again.
  const Case cases[] = {
      {"gives up when asked", R"({"tap": "RewardedAd/CloseBtn"}
{"tap": "RewardedAd/StopBtn"})"},
      {"keeps watching, then closes again", R"({"tap": "RewardedAd/CloseBtn"}
{"tap": "RewardedAd/KeepWatchingBtn"}
{"wait": 1}
{"tap": "RewardedAd/CloseBtn"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The six seconds after closing outlast the whole countdown, so a timer that kept running
    // behind the closed card would still show up as a reward.
    GameRun run =
        RunHeadless(Lines({kRewardedReady, R"({"tap": "IngameMenu/HintBtn"})", R"({"wait": 1})", c.closing,
                           R"({"until": {"type": "ad", "format": "rewarded", "op": "close"}, "timeout": 1})",
                           R"({"wait": 6})"}),
                    {"--level", "Level/Level2", "--ads", "fill"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_TRUE(run.Find({{"type", "ad"}, {"op", "reward"}}).empty());
    EXPECT_TRUE(run.Find({{"type", "sound"}, {"name", "Hint"}}).empty());
    EXPECT_EQ(run.Find({{"type", "menu"}, {"name", "RewardedAd"}, {"op", "hide"}}).size(), 1u);
  }
}

TEST(HouseAdvertsScenarioTest, InterstitialCanBeClosedOnlyAfterTwoSecondsAndThenReplays) {
  struct Case {
    double wait;
    int exitCode;
  };
  // Remote values that let an interstitial come at once.
  TempDir dir;
  const std::string remote = dir.path() + "/remote.json";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the game reads it.
  std::ofstream(remote)
      << R"({"level_show_ads": 3, "time_show_ads": 0, "check_internet": true, "levels": "{\"levels\":[]}"})";
  // The two waits lie on either side of the two-second mark. After 1.5 seconds the card cannot be
  // closed yet, so the script must fail with exit code 1; after 2.1 seconds the same tap works and
  // the level loads again.
  for (const Case& c : {Case{1.5, 1}, Case{2.1, 0}}) {
    SCOPED_TRACE(c.wait);
    GameRun run = RunHeadless(
        Lines({R"({"until": {"type": "ad", "format": "interstitial", "op": "ready"}, "timeout": 3})",
               R"({"tap": "IngameMenu/ReplayBtn"})", R"({"until": {"menu": "InterstitialAd"}, "timeout": 2})",
               R"({"wait": )" + std::to_string(c.wait) + "}", R"({"tap": "InterstitialAd/CloseBtn"})",
               R"({"until": {"type": "level", "op": "load", "path": "Level/Level5"}, "timeout": 3})"}),
        {"--level", "Level/Level5", "--ads", "fill", "--pref", "bestLevel=int:10", "--remote-config",
         remote});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.stderrText;
    if (c.exitCode != 0) {
      EXPECT_FALSE(run.Find({{"type", "error"}}).empty());
      // The failed run stopped before the card closed, so the full sequence below cannot be
      // expected of it.
      continue;
    }
    std::vector<std::string> steps;
    for (auto& r : run.Find({{"type", "ad"}, {"format", "interstitial"}, {"placement", "ReplayLevel"}}))
      steps.push_back(r["op"]);
    EXPECT_EQ(steps, (std::vector<std::string>{"request", "show", "open", "shown", "impression", "close"}));
    // One load from the start of the run and one from the replay that the advert held up.
    EXPECT_EQ(run.Find({{"type", "level"}, {"op", "load"}}).size(), 2u);
  }
}

// Back on the card is its close button: nothing before that shows, the close once it does, and
// never the screen under the card.
TEST(HouseAdvertsScenarioTest, BackClosesAnInterstitialOnceItsCloseButtonShows) {
  TempDir dir;
  const std::string remote = dir.path() + "/remote.json";
  std::ofstream(remote)
      << R"({"level_show_ads": 3, "time_show_ads": 0, "check_internet": true, "levels": "{\"levels\":[]}"})";
  // The waits place the first back one second after the card opens, the mark at 1.5 and the second
  // back at 2.2, just past the two-second mark. A close recorded later than the mark can therefore
  // only come from the second press.
  GameRun run = RunHeadless(
      Lines({R"({"until": {"type": "ad", "format": "interstitial", "op": "ready"}, "timeout": 3})",
             R"({"tap": "IngameMenu/ReplayBtn"})", R"({"until": {"menu": "InterstitialAd"}, "timeout": 2})",
             R"({"wait": 1.0})", R"({"key": "back"})", R"({"wait": 0.5})", R"({"mark": "early back"})",
             R"({"wait": 0.7})", R"({"key": "back"})",
             R"({"until": {"type": "level", "op": "load", "path": "Level/Level5"}, "timeout": 3})",
             R"({"wait": 1.0})"}),
      {"--level", "Level/Level5", "--ads", "fill", "--pref", "bestLevel=int:10", "--remote-config", remote});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const double early = run.Find({{"type", "mark"}, {"text", "early back"}}).at(0)["t"];
  auto closes = run.Find({{"type", "ad"}, {"format", "interstitial"}, {"op", "close"}});
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_GT(closes[0]["t"].get<double>(), early) << "back closed the card before its close button showed";
  EXPECT_TRUE(run.Find({{"type", "menu"}, {"name", "MainMenu"}, {"op", "show"}}).empty())
      << "back reached the level under the card";
  // The second load shows that closing with back lets the replay go on, just as the close button
  // does.
  EXPECT_EQ(run.Find({{"type", "level"}, {"op", "load"}}).size(), 2u);
}

// The card over a replay shows the skin shop: "Play it!" closes it and opens the shop in place
// of the replay, and that tap is the advert's one click.
TEST(HouseAdvertsScenarioTest, PlayItTakesThePlayerWhereTheCardSays) {
  TempDir dir;
  const std::string remote = dir.path() + "/remote.json";
  std::ofstream(remote)
      << R"({"level_show_ads": 3, "time_show_ads": 0, "check_internet": true, "levels": "{\"levels\":[]}"})";
  GameRun run = RunHeadless(
      Lines({R"({"until": {"type": "ad", "format": "interstitial", "op": "ready"}, "timeout": 3})",
             R"({"tap": "IngameMenu/ReplayBtn"})", R"({"until": {"menu": "InterstitialAd"}, "timeout": 2})",
             R"({"wait": 0.5})", R"({"tap": "InterstitialAd/OfferBtn"})",
             R"({"until": {"menu": "SkinMenu"}, "timeout": 3})", R"({"wait": 2})"}),
      {"--level", "Level/Level5", "--ads", "fill", "--pref", "bestLevel=int:10", "--remote-config", remote});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  // Checked first because the rest depends on it: with another offer on the card, the tap would
  // not lead to the skin shop.
  ASSERT_EQ(run.Find({{"type", "ad_card"}}).at(0)["offer"], "skins");
  EXPECT_EQ(run.Find({{"type", "ad"}, {"format", "interstitial"}, {"op", "click"}}).size(), 1u);
  // The single load is the one that started the run. The two seconds waited after the shop opens
  // leave room for a stray replay to show itself.
  EXPECT_EQ(run.Find({{"type", "level"}, {"op", "load"}}).size(), 1u) << "the replay went on under the shop";
  EXPECT_EQ(run.Find({{"type", "level"}, {"op", "recycle"}}).size(), 1u);
}

TEST(HouseAdvertsScenarioTest, TheAdsStepSwitchesTheNetworkAtAnyMoment) {
  // No --ads option is given, and the first hint tap is expected to find no advert. The script
  // then switches to fill, watches one video to its reward, switches back to nofill and expects
  // the popup again.
  GameRun run = RunHeadless(R"({"wait": 1}
{"tap": "IngameMenu/HintBtn"}
{"until": {"menu": "AdsUnavailablePopUp"}, "timeout": 2}
{"wait": 0.5}
{"tap": "AdsUnavailablePopUp/CloseBtn"}
{"ads": "fill"}
{"until": {"type": "ad", "format": "rewarded", "op": "available", "available": true}, "timeout": 2}
{"tap": "IngameMenu/HintBtn"}
{"until": {"menu": "RewardedAd"}, "timeout": 2}
{"until": {"type": "ad", "op": "reward"}, "timeout": 6}
{"tap": "RewardedAd/CloseBtn"}
{"ads": "nofill"}
{"wait": 1}
{"tap": "IngameMenu/HintBtn"}
{"until": {"menu": "AdsUnavailablePopUp"}, "timeout": 2}
)",
                            {"--level", "Level/Level2"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  // Three taps on the hint button but one hint: only the middle tap had a video to pay for it.
  EXPECT_EQ(run.Find({{"type", "sound"}, {"name", "Hint"}}).size(), 1u);
  // Switching to nofill took the video that had loaded since.
  EXPECT_FALSE(
      run.Find({{"type", "ad"}, {"format", "rewarded"}, {"op", "available"}, {"available", false}}).empty());
}

TEST(HouseAdvertsScenarioTest, NoAdvertOpensWhileTheCharactersWalk) {
  // The tap follows the solve step with no wait between, so it lands while the characters are on
  // their way. A video is ready by then, which means the refusal comes from the walk and not from
  // a lack of adverts. The level must still be won afterwards.
  GameRun run = RunHeadless(Lines({kRewardedReady, R"({"solve": true})", R"({"tap": "IngameMenu/HintBtn"})",
                                   R"({"until": {"menu": "WinMenu"}, "timeout": 10})"}),
                            {"--level", "Level/Level2", "--ads", "fill"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.Find({{"type", "ad"}, {"op", "refuse"}, {"placement", "HintLevel"}}).size(), 1u);
  EXPECT_TRUE(run.Find({{"menu", "RewardedAd"}}).empty());
}

TEST(HouseAdvertsScenarioTest, SlowLoadsTakeSecondsAndFailedShowsGrantNothing) {
  GameRun slow = RunHeadless(Lines({kRewardedReady}), {"--level", "Level/Level2", "--ads", "slow"});
  ASSERT_EQ(slow.exitCode, 0) << slow.stderrText;
  auto ready = slow.Find({{"type", "ad"}, {"format", "rewarded"}, {"op", "available"}});
  ASSERT_EQ(ready.size(), 1u);
  // The lower bound shows that the load was really slow; the six-second timeout in kRewardedReady
  // sets the upper one.
  EXPECT_GE(ready[0]["t"].get<double>(), 3.9);

  // In this mode loading succeeds, or the ready step would time out, and only showing fails. Six
  // seconds is longer than a full video, so a reward on a timer would be seen.
  GameRun fail = RunHeadless(Lines({kRewardedReady, R"({"tap": "IngameMenu/HintBtn"})", R"({"wait": 6})"}),
                             {"--level", "Level/Level2", "--ads", "fail"});
  ASSERT_EQ(fail.exitCode, 0) << fail.stderrText;
  EXPECT_EQ(fail.Find({{"type", "ad"}, {"format", "rewarded"}, {"op", "fail"}, {"stage", "show"}}).size(),
            1u);
  EXPECT_TRUE(fail.Find({{"type", "sound"}, {"name", "Hint"}}).empty());
  EXPECT_TRUE(fail.Find({{"menu", "RewardedAd"}}).empty());
}

TEST(HouseAdvertsScenarioTest, VideoCaptureGrantsAtOnceAndTheCaptureKeysStepThroughLevels) {
  // The hint is tapped with no wait for a video, because capture mode pays without one. Starting
  // from level 3, "d" must load level 4 and "a" must bring level 3 back.
  GameRun run = RunHeadless(R"({"wait": 1}
{"tap": "IngameMenu/HintBtn"}
{"key": "d"}
{"until": {"type": "level", "op": "load", "path": "Level/Level4"}, "timeout": 3}
{"wait": 1.5}
{"key": "a"}
{"until": {"type": "level", "op": "load", "path": "Level/Level3"}, "timeout": 3}
{"key": "h"}
{"wait": 0.5}
)",
                            {"--level", "Level/Level3", "--ads", "fill", "--video-capture"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(run.Find({{"type", "sound"}, {"name", "Hint"}}).size(), 1u);
  EXPECT_TRUE(run.Find({{"type", "ad"}, {"op", "show"}}).empty());
  EXPECT_TRUE(run.Find({{"type", "ad"}, {"op", "load"}}).empty()) << "the network is never started";
}

TEST(HouseAdvertsScenarioTest, ColdStartShowsAnAppOpenAdvertOverTheSplash) {
  // Without --level the game starts from its splash, and the consent popup has to be answered
  // before the advert can appear. This card is closed 0.2 seconds after opening, with none of the
  // interstitial's two-second delay.
  GameRun run = RunHeadless(R"({"until": {"menu": "PopupGDPR"}, "timeout": 2}
{"tap": "PopupGDPR/btnNoAgree"}
{"until": {"menu": "AppOpenAd"}, "timeout": 3}
{"wait": 0.2}
{"tap": "AppOpenAd/CloseBtn"}
{"until": {"type": "ad", "format": "app_open", "op": "close"}, "timeout": 1}
)",
                            {"--ads", "fill"});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  auto consent = run.Find({{"type", "ad"}, {"op", "consent"}});
  ASSERT_EQ(consent.size(), 1u);
  // Refusing consent is passed on to the network as false, yet the advert is still shown.
  EXPECT_EQ(consent[0]["given"], false);
  EXPECT_EQ(run.Find({{"type", "ad"}, {"format", "app_open"}, {"op", "open"}}).size(), 1u);
}

}  // namespace
}  // namespace hh::test
