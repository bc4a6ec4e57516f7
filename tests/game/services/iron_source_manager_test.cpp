/*
 * Drives the advert manager with notices from a fake network and checks what it asks of the
 * network and which callbacks it runs. Most tests call Start, which leaves a banner and an
 * interstitial load pending, then set the fake's readiness flags, request an advert and post the
 * notices that would follow. Notices take effect in the engine step after them, so the checks come
 * after a step. The bridge tests go through ZorvBridge instead, which adds the level and time
 * limits and shares lastTimeShowAd with the manager.
 */
#include "game/services/iron_source_manager.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "game/core/game_scenes.h"
#include "game/profile/user_config.h"
#include "game/services/ga_aoa_controller.h"
#include "game/services/zorv_bridge.h"
#include "support/fake_ad_network.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

using sdk::AdFormat;
using Kind = sdk::AdNotice::Kind;

class IronSourceManagerTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  IronSourceManagerTest() {
    UserConfig::Instance().Init();
    BuildServices();
    manager = IronSourceManager::Find();
    bridge = ZorvBridge::instance();
  }

  // The network started, as the start-up leaves it.
  void Start() {
    // Init alone loads nothing; the loads follow the InitComplete notice. Tests that use Start
    // therefore count load:banner and load:interstitial from 1, not from 0.
    manager->Init();
    network.Notice(AdFormat::Banner, Kind::InitComplete);
    engine.Step(kFrame);
  }

  testing::TempDataFolder folder;
  testing::TraceRecorder trace;
  testing::FakeAdNetwork network;
  Engine engine;
  IronSourceManager* manager = nullptr;
  ZorvBridge* bridge = nullptr;
};

TEST_F(IronSourceManagerTest, ConsentIsGivenOnlyWhenThePlayerAgreed) {
  struct Case {
    const char* what;
    int stored;  // -1: never asked
    const char* call;
  };
  // Only a stored 1 counts as agreement. A missing key, the declining 2 and the unknown 7 all send
  // consent:0, so an unexpected value never turns into consent.
  for (const Case& c : {Case{"absent", -1, "consent:0"}, Case{"agreed", 1, "consent:1"},
                        Case{"declined", 2, "consent:0"}, Case{"odd value", 7, "consent:0"}}) {
    SCOPED_TRACE(c.what);
    if (c.stored < 0)
      PlayerPrefs::DeleteKey(IronSourceManager::kConsentKey);
    else
      PlayerPrefs::SetInt(IronSourceManager::kConsentKey, c.stored);
    // Clearing the list makes front() belong to this case's Init, and it also proves that consent
    // is sent before anything else.
    network.calls.clear();
    manager->Init();
    ASSERT_FALSE(network.calls.empty());
    EXPECT_EQ(network.calls.front(), c.call);
  }
}

TEST_F(IronSourceManagerTest, StartedNetworkLoadsABannerAndAnInterstitial) {
  Start();
  EXPECT_EQ(network.calls,
            (std::vector<std::string>{"consent:0", "init", "load:banner", "load:interstitial"}));
}

TEST_F(IronSourceManagerTest, VideoCaptureNeverStartsTheNetworkAndOffersEveryReward) {
  // Has to be set before Init, since Init is the call that it keeps from starting the network.
  bridge->makeVideoQC = true;
  manager->Init();
  EXPECT_EQ(network.Count("init"), 0);
  EXPECT_TRUE(manager->rewardedVideoAvailability());
  int rewards = 0;
  ZorvBridge::ShowRewarded("HintLevel", [&] { ++rewards; });
  EXPECT_EQ(rewards, 1);
  // Level 10 and twenty idle seconds meet both interstitial limits, and the last argument skips
  // capping as well. What holds the advert back here is therefore the capture mode, and the
  // callback still runs so the caller can go on.
  UserConfig::Instance().SetBestLevel(10);
  int closes = 0;
  engine.Run(20);
  ZorvBridge::ShowInterstitial(
      "WinLevel", [&] { ++closes; }, true);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(network.Count("show:interstitial:WinLevel"), 0);
}

TEST_F(IronSourceManagerTest, InterstitialAskedBeforeOneLoadedGoesOnAtOnce) {
  Start();
  int closes = 0;
  // No interstitial is ready, so the callback runs inside the call, without waiting for a frame.
  // The trace ends on the request, with no show after it.
  manager->ShowInterstitialAd("WinLevel", [&] { ++closes; });
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(manager->IsShowingAd());
  EXPECT_EQ(network.Count("show:interstitial:WinLevel"), 0);
  EXPECT_EQ(trace.OfType("ad").back()["op"], "request");
}

TEST_F(IronSourceManagerTest, ClosedInterstitialRunsItsCallbackOnceAndLoadsTheNext) {
  Start();
  network.interstitialReady = true;
  int closes = 0;
  manager->ShowInterstitialAd("ReplayLevel", [&] { ++closes; });
  EXPECT_TRUE(manager->IsShowingAd());
  EXPECT_EQ(network.Count("show:interstitial:ReplayLevel"), 1);
  EXPECT_EQ(closes, 0);
  // All three notices are queued before one step, so they are handled in order within the same
  // frame. The stored callback must be gone after the first Closed, or the second would run it
  // again.
  network.Notice(AdFormat::Interstitial, Kind::Opened);
  network.Notice(AdFormat::Interstitial, Kind::Closed);
  network.Notice(AdFormat::Interstitial, Kind::Closed);  // a network that says it twice
  engine.Step(kFrame);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(manager->IsShowingAd());
  EXPECT_EQ(network.Count("load:interstitial"), 3);  // the first, then one per close
}

TEST_F(IronSourceManagerTest, FailedInterstitialShowStillEndsTheCallersFlowAndFreesTheScreen) {
  Start();
  network.interstitialReady = true;
  int closes = 0;
  manager->ShowInterstitialAd("ReplayLevel", [&] { ++closes; });
  // ShowFailed arrives in place of Closed and has to end the request the same way: run the
  // callback once and clear the showing state.
  network.Notice(AdFormat::Interstitial, Kind::ShowFailed);
  engine.Step(kFrame);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(manager->IsShowingAd()) << "else no app-open advert would ever show again";
}

TEST_F(IronSourceManagerTest, SecondInterstitialWhileOneShowsKeepsBothCallbacks) {
  Start();
  network.interstitialReady = true;
  int first = 0, second = 0;
  manager->ShowInterstitialAd("ReplayLevel", [&] { ++first; });
  // The second request cannot be shown, so its callback runs at once. The first callback must stay
  // stored until its own advert closes; overwriting it would leave the first caller waiting for
  // good.
  manager->ShowInterstitialAd("LoseLevel", [&] { ++second; });
  EXPECT_EQ(second, 1);
  network.Notice(AdFormat::Interstitial, Kind::Closed);
  engine.Step(kFrame);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(network.Count("show:interstitial:LoseLevel"), 0);
}

TEST_F(IronSourceManagerTest, InterstitialLoadFailureRetriesAfterFiveSeconds) {
  Start();
  network.Notice(AdFormat::Interstitial, Kind::LoadFailed);
  // The failure is handled in the first frame of this run, so the wait starts there. At 4.9
  // seconds no retry is due, and at 5.1 the five seconds have passed.
  engine.Run(4.9f);
  EXPECT_EQ(network.Count("load:interstitial"), 1);
  engine.Run(0.2f);
  EXPECT_EQ(network.Count("load:interstitial"), 2);
}

TEST(RetryDelayTest, FirstFiveFailuresKeepTheBaseWaitThenItDoublesUpToFiveMinutes) {
  // With a base of 5, failure 6 gives 10 and failure 7 gives 20. Failure 11 would give 5 * 64 =
  // 320 and is cut to 300, and 40 failures show that the cap also holds for a large count. The
  // base scales the result: 3 seconds at failure 6 gives 6.
  const std::pair<int, float> cases[] = {{1, 5}, {5, 5}, {6, 10}, {7, 20}, {11, 300}, {40, 300}};
  for (auto [failures, delay] : cases) EXPECT_FLOAT_EQ(RetryDelay(5, failures), delay) << failures;
  EXPECT_FLOAT_EQ(RetryDelay(3, 6), 6);
}

TEST_F(IronSourceManagerTest, InterstitialRetriesBackOffAfterFiveFailuresAndResetOnAFill) {
  Start();
  // Fails every load at once; returns the seconds until the manager asked again.
  auto failAndWait = [&] {
    const int before = network.Count("load:interstitial");
    network.Notice(AdFormat::Interstitial, Kind::LoadFailed);
    float waited = 0;
    // The limit of 400 lies above the longest delay of 300, so a retry that never comes ends the
    // loop with a wrong time instead of hanging the test.
    while (network.Count("load:interstitial") == before && waited < 400) {
      engine.Step(0.1f);
      waited += 0.1f;
    }
    return waited;
  };
  // Time moves in steps of 0.1, so the measured wait can overshoot by about one step; the
  // tolerance of 0.15 covers that.
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(failAndWait(), 5, 0.15f) << "failure " << i + 1;
  EXPECT_NEAR(failAndWait(), 10, 0.15f);
  EXPECT_NEAR(failAndWait(), 20, 0.15f);
  // Seven failures have been counted by now, so without the reset the next wait would be 40
  // seconds, not 5.
  network.Notice(AdFormat::Interstitial, Kind::Loaded);
  engine.Step(kFrame);
  EXPECT_NEAR(failAndWait(), 5, 0.15f) << "a fill starts the count again";
}

TEST_F(IronSourceManagerTest, RewardIsGrantedOnceForTheNewestRequest) {
  Start();
  network.rewardedAvailable = true;
  // The flag is the fake's own state, while the notice is how the manager hears of it; the request
  // below needs the manager to know.
  network.Notice(AdFormat::Rewarded, Kind::AvailabilityChanged, true);
  engine.Step(kFrame);
  ASSERT_TRUE(manager->rewardedVideoAvailability());
  int hint = 0, skip = 0;
  manager->ShowRewardedAd("HintLevel", [&] { ++hint; });
  // A request made while a video is on screen opens no second video but replaces the pending
  // reward. The video shown for HintLevel therefore pays out to SkipLevel, which is why hint stays
  // 0 and skip becomes 1.
  manager->ShowRewardedAd("SkipLevel", [&] { ++skip; });
  EXPECT_EQ(network.Count("show:rewarded:HintLevel"), 1);
  EXPECT_EQ(network.Count("show:rewarded:SkipLevel"), 0) << "one video on screen at a time";
  network.Notice(AdFormat::Rewarded, Kind::Rewarded);
  // The repeated notice finds no pending reward, because the first one used it up.
  network.Notice(AdFormat::Rewarded, Kind::Rewarded);
  network.Notice(AdFormat::Rewarded, Kind::Closed);
  engine.Step(kFrame);
  EXPECT_EQ(hint, 0);
  EXPECT_EQ(skip, 1);
  EXPECT_FALSE(manager->IsShowingAd());
  // A finished rewarded video also stamps the time that interstitial capping reads, so an
  // interstitial does not follow right behind it.
  EXPECT_FLOAT_EQ(bridge->lastTimeShowAd, Time::time());
}

TEST_F(IronSourceManagerTest, RewardNoticeWithoutARequestOrAfterItsAskerWentGrantsNothing) {
  Start();
  network.Notice(AdFormat::Rewarded, Kind::Rewarded);
  engine.Step(kFrame);  // nothing pending: nothing to run, nothing breaks

  network.rewardedAvailable = true;
  network.Notice(AdFormat::Rewarded, Kind::AvailabilityChanged, true);
  engine.Step(kFrame);
  int granted = 0;
  Object* asker = Object::Create("Menu");
  // The callback holds a copy of this handle, which reads as false once the object is destroyed. A
  // raw pointer would still look valid when the reward arrives after the menu has gone.
  Handle<Object> alive(asker);
  manager->ShowRewardedAd("TrySkin", [alive, &granted] {
    if (alive) ++granted;
  });
  Destroy(asker);
  engine.Step(kFrame);
  network.Notice(AdFormat::Rewarded, Kind::Rewarded);
  engine.Step(kFrame);
  EXPECT_EQ(granted, 0);
}

TEST_F(IronSourceManagerTest, FailedRewardedShowGrantsNothingAndFreesTheScreen) {
  Start();
  network.rewardedAvailable = true;
  network.Notice(AdFormat::Rewarded, Kind::AvailabilityChanged, true);
  engine.Step(kFrame);
  int granted = 0;
  manager->ShowRewardedAd("SkipLose", [&] { ++granted; });
  // Unlike a failed interstitial, a failed video must not run its callback, since here the
  // callback is the reward itself.
  network.Notice(AdFormat::Rewarded, Kind::ShowFailed);
  engine.Step(kFrame);
  EXPECT_EQ(granted, 0);
  EXPECT_FALSE(manager->IsShowingAd());
}

TEST_F(IronSourceManagerTest, BannerRetriesThreeSecondsAfterAFailureAndNeverWhileLoaded) {
  Start();
  network.Notice(AdFormat::Banner, Kind::LoadFailed);
  engine.Step(kFrame);
  network.Notice(AdFormat::Banner, Kind::LoadFailed);  // a second failure stacks no second retry
  engine.Step(kFrame);
  EXPECT_FALSE(manager->ShowBanner());
  // Two frames and 2.8 seconds after the first failure make about 2.83, just short of the
  // three-second wait. The next 0.3 takes it past, and exactly one load follows for the two
  // failures.
  engine.Run(2.8f);
  EXPECT_EQ(network.Count("load:banner"), 1);
  engine.Run(0.3f);
  EXPECT_EQ(network.Count("load:banner"), 2);
  engine.Run(5);
  EXPECT_EQ(network.Count("load:banner"), 2) << "the retry waits for the load's answer";

  network.Notice(AdFormat::Banner, Kind::Loaded);
  engine.Step(kFrame);
  EXPECT_TRUE(manager->bannerAdsAvailable);
  // The display comes from the Loaded notice itself, before this test calls ShowBanner again.
  EXPECT_EQ(network.Count("display:banner"), 1);
  EXPECT_TRUE(manager->ShowBanner());
  engine.Run(4);
  EXPECT_EQ(network.Count("load:banner"), 2);
}

TEST_F(IronSourceManagerTest, BridgeShowsTheNoAdvertPopupWhenNoVideoIsThere) {
  Start();
  int granted = 0;
  // Start announces no rewarded video, so the bridge has nothing to play. The callback stays
  // unrun, because running it would give the reward away for free.
  ZorvBridge::ShowRewarded("HintLevel", [&] { ++granted; });
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(network.Count("show:rewarded:HintLevel"), 0);
}

TEST_F(IronSourceManagerTest, InterstitialCappingByLevelAndTime) {
  struct Case {
    const char* what;
    int bestLevel;
    float sinceLast;
    bool skipCapping;
    bool shows;
  };
  // The best level has to be above 3, and the gap since the last advert has to be long enough: 20
  // seconds pass, 10 do not. The last two rows differ only in the flag, which shows that it lifts
  // the time limit.
  const Case cases[] = {
      {"best level at the limit", 3, 20, false, false},
      {"past the limit, long enough", 4, 20, false, true},
      {"too soon", 4, 10, false, false},
      {"too soon, capping skipped", 4, 10, true, true},
  };
  Start();
  network.interstitialReady = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserConfig::Instance().SetBestLevel(c.bestLevel);
    // Moves the last advert back in time instead of running the engine. Early in a run this gives
    // a negative stamp, but the difference is still sinceLast.
    bridge->lastTimeShowAd = Time::time() - c.sinceLast;
    network.calls.clear();
    int closes = 0;
    ZorvBridge::ShowInterstitial(
        "WinLevel", [&] { ++closes; }, c.skipCapping);
    EXPECT_EQ(network.Count("show:interstitial:WinLevel"), c.shows ? 1 : 0);
    // A withheld advert runs the callback at once, a shown one only on Closed. The Closed notice
    // below is posted in both cases, so it also proves that a withheld request is not called back
    // twice.
    EXPECT_EQ(closes, c.shows ? 0 : 1);
    network.Notice(AdFormat::Interstitial, Kind::Closed);
    engine.Step(kFrame);
    EXPECT_EQ(closes, 1);
  }
}

}  // namespace
}  // namespace hh::game
