/*
 * Drives the app-open advert controller against a fake network, with one engine frame after each
 * notice. The fixture constructor builds the services, starts the controller and answers its
 * initialisation, so a test begins with the first load already asked for. From there Answer feeds
 * in load, open and close notices, Foreground feeds in the app's return to the front, and the
 * tests read the network's ordered call list. The controller shares the screen with interstitials,
 * so one test drives the advert manager as well.
 */
#include "game/services/ga_aoa_controller.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "game/core/game_scenes.h"
#include "game/profile/user_config.h"
#include "game/services/for_aoa_only.h"
#include "game/services/iron_source_manager.h"
#include "game/services/zorv_bridge.h"
#include "support/fake_ad_network.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

using sdk::AdFormat;
using Kind = sdk::AdNotice::Kind;

class AppOpenTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  AppOpenTest() {
    UserConfig::Instance().Init();
    Object* services = BuildServices();
    controller = services->GetComponent<GA_AOAController>();
    manager = services->GetComponent<IronSourceManager>();
    controller->Init();
    network.Notice(AdFormat::AppOpen, Kind::InitComplete);
    engine.Step(kFrame);
  }

  // Sets the loaded flag before posting a Loaded notice, so the fake already holds an advert when
  // the controller reacts to it.
  void Answer(Kind kind) {
    if (kind == Kind::Loaded) network.appOpenLoaded = true;
    network.Notice(AdFormat::AppOpen, kind);
    engine.Step(kFrame);
  }
  void Foreground() {
    sdk::AdNotice n;
    n.kind = Kind::AppState;
    n.foreground = true;
    network.Post(n);
    engine.Step(kFrame);
  }

  testing::TempDataFolder folder;
  testing::TraceRecorder trace;
  testing::FakeAdNetwork network;
  Engine engine;
  GA_AOAController* controller = nullptr;
  IronSourceManager* manager = nullptr;
};

TEST_F(AppOpenTest, ColdStartShowsTheFirstLoadedAdvertAndTheForegroundTheNext) {
  EXPECT_EQ(network.calls, (std::vector<std::string>{"init:app_open", "load:app_open:house_app_open_0"}));
  Answer(Kind::Loaded);
  EXPECT_EQ(network.Count("show:app_open"), 1);
  // The fake does not spend its advert by itself here, so the flag is lowered by hand; the later
  // Loaded answer raises it again.
  network.appOpenLoaded = false;
  Answer(Kind::Opened);
  EXPECT_TRUE(controller->isShowingAd);
  Answer(Kind::Closed);
  EXPECT_FALSE(controller->isShowingAd);
  EXPECT_EQ(network.Count("load:app_open:house_app_open_0"), 2);
  Answer(Kind::Loaded);
  EXPECT_EQ(network.Count("show:app_open"), 1) << "the cold-start advert comes once";
  Foreground();
  EXPECT_EQ(network.Count("show:app_open"), 2);
}

TEST_F(AppOpenTest, FailedUnitsAreWalkedInOrderAndTheWalkStopsAfterTheThird) {
  Answer(Kind::LoadFailed);
  Answer(Kind::LoadFailed);
  EXPECT_EQ(controller->adId, 2);
  Answer(Kind::Loaded);
  EXPECT_EQ(controller->adId, 0);
  EXPECT_EQ(controller->currentAUId, "house_app_open_2");
  EXPECT_EQ(network.calls, (std::vector<std::string>{"init:app_open", "load:app_open:house_app_open_0",
                                                     "load:app_open:house_app_open_1",
                                                     "load:app_open:house_app_open_2", "show:app_open"}));
}

TEST_F(AppOpenTest, AllThreeUnitsFailingLeavesNoAdvertAndTheForegroundShowsNothing) {
  for (int i = 0; i < 3; ++i) Answer(Kind::LoadFailed);
  EXPECT_EQ(controller->adId, 0);
  engine.Run(10);
  Foreground();
  EXPECT_EQ(network.Count("show:app_open"), 0);
  EXPECT_EQ(int(network.calls.size()), 4) << "no fourth load without a reload";
  // reload moves on from the unit adId points at: with adId back at 0, the next request is for
  // unit 1, not unit 0.
  controller->reload();
  EXPECT_EQ(network.calls.back(), "load:app_open:house_app_open_1");
}

TEST_F(AppOpenTest, NoAppOpenAdvertOverAnInterstitialOrRewardedVideo) {
  // With firstOpen already set, the Loaded answer does not use the advert up on the cold-start
  // show, so it is still waiting when the interstitial covers the screen.
  controller->firstOpen = true;
  Answer(Kind::Loaded);
  manager->Init();
  network.interstitialReady = true;
  manager->ShowInterstitialAd("WinLevel", nullptr);
  ASSERT_TRUE(manager->IsShowingAd());
  Foreground();
  controller->ShowAppOpenAd();
  EXPECT_EQ(network.Count("show:app_open"), 0);
  // Closing the interstitial frees the screen. The app-open advert loaded before it was never
  // shown, so the next foreground can use it without a new load.
  network.Notice(AdFormat::Interstitial, Kind::Closed);
  engine.Step(kFrame);
  Foreground();
  EXPECT_EQ(network.Count("show:app_open"), 1);
}

}  // namespace
}  // namespace hh::game
