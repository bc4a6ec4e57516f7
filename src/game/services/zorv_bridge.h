#pragma once

#include <functional>
#include <string>

#include "engine/scene/handle.h"
#include "engine/scene/singleton.h"
#include "game/services/analytics_manager.h"

namespace hh::sdk {
struct ImpressionData;
}

namespace hh::game {

class IronSourceManager;

// The one door to adverts, analytics and the store. Its presence tells the game manager that
// the start-up ran. Adverts go to the mediation manager on the same object: interstitials under
// the capping of `LevelShowAds` and `TimeShowAds`, rewarded ones only when a video is there,
// else the no-advert popup. The run's advert stand-ins (`sdk::AdStandIns`) are asked first.
class ZorvBridge : public Singleton<ZorvBridge> {
 public:
  using Params = AnalyticsManager::Parameters;

  static constexpr const char* AndroidRatingURI = "market://details?id={0}";
  static constexpr const char* kPackageId = "com.hurryhome.game";

  // Video capture: no advert ever shows and every reward is granted at once.
  bool makeVideoQC = false;
  float lastTimeShowAd = 0;
  Handle<IronSourceManager> ironSourceManager;
  IronSourceManager* ISManager() const { return ironSourceManager.get(); }
  Handle<AnalyticsManager> analytics;
  bool IsBannerShowing = false;
  // The rating address last built.
  std::string url;
  // The game's own page, where a desktop's good rating leads; empty: there is none, and the
  // player is thanked instead. Set at build time (HH_HOMEPAGE).
  static std::string webPage;
  std::string STORE_APP_ID;

  void Init();

  // `onClose` runs exactly once: at once when no advert shows, else when it closes.
  static void ShowInterstitial(const std::string& placement, std::function<void()> onClose,
                               bool skipCheckCappingTime = false);
  // `onCompleted` runs only when the reward is earned; `onFailed` is never invoked.
  static void ShowRewarded(const std::string& placement, std::function<void()> onCompleted,
                           std::function<void()> onFailed = nullptr);

  static void LogEvent(const std::string& eventName);
  static void LogEvent(const std::string& eventName, const std::string& paramName,
                       const std::string& paramValue);
  static void LogEvent(const std::string& eventName, const Params& parameters);
  static void SetUserProperty(const std::string& name, const std::string& value);
  // A null placement (nullptr) sends the event without parameters.
  static void LogAdsEvent(AdsEvent type, const char* placement, const std::string& errorMsg);

  static void SetPropertyRetendDay(int value);
  static void SetPropertyDayPlayed(int value);
  static void SetPropertyLevel(const std::string& value);
  static void SetPropertyAppVersion();
  static void SetPropertyCoinSpend(int value);
  static void SetPropertyCoinEarn(int value);

  static void LogLevelStartWithParameter(int level, int currentGold);
  static void LogLevelRopeStartWithParameter(int level, int currentGold);
  static void LogLevelCompleteWithParameter(int level, float timePlay);
  static void LogLevelFailWithParameter(int level, float timePlay);
  static void LogRewardShow(int level, const std::string& placement);
  static void LogInterShow(int level, const std::string& placement);
  static void LogSpendCurrency(const std::string& typeCurrency, int amountSpend, const std::string& itemName);
  static void LogEarnCurrency(const std::string& typeCurrency, int amountEarn, const std::string& source);

  static std::string GetConfig(const std::string& cfgName);
  static bool HasInternet() { return true; }
  // Every paid impression, for the revenue reporters.
  static void ReportAdRevenue(const sdk::ImpressionData& impression);
  // Opens the store page: the Android store's on an Android build, else `webPage`, or thanks
  // the player when there is none.
  static void RateGame();
  static void OpenStorePage() { RateGame(); }
  static void ShareGame() {}

 private:
  static AnalyticsManager& Analytics();
};

}  // namespace hh::game
