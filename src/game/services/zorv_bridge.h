#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

#include "engine/scene/singleton.h"

namespace hh::sdk {
struct ImpressionData;
}

namespace hh::game {

class IronSourceManager;

enum class AdsEvent {
  RewardLoad = 0,
  RewardOffer = 1,
  RewardClick = 2,
  RewardShow = 3,
  RewardFail = 4,
  RewardComplete = 5,
  InterFail = 6,
  InterImpression = 7,
  InterLoad = 8,
  InterShow = 9,
  InterClick = 10,
};

// The one door to adverts and analytics. Its presence tells the game manager that the start-up
// ran. Until the advert and analytics services are built, no advert is ever available: an
// interstitial closes at once and a rewarded request shows the no-advert popup. Tests may
// answer rewarded requests through `rewardedStandIn`.
class ZorvBridge : public Singleton<ZorvBridge> {
 public:
  using Params = std::map<std::string, std::variant<int, float, double, std::string>>;

  // Video capture: no advert ever shows and every reward is granted at once.
  bool makeVideoQC = false;
  float lastTimeShowAd = 0;
  Handle<IronSourceManager> ironSourceManager;
  IronSourceManager* ISManager() const { return ironSourceManager.get(); }

  void Init();

  // `onClose` runs exactly once: at once when no advert shows, else when it closes.
  static void ShowInterstitial(const std::string& placement, std::function<void()> onClose,
                               bool skipCheckCappingTime = false);
  // `onCompleted` runs only when the reward is earned; `onFailed` is never invoked.
  static void ShowRewarded(const std::string& placement, std::function<void()> onCompleted,
                           std::function<void()> onFailed = nullptr);
  // For tests: decides rewarded requests (true: the reward is earned).
  static inline std::function<bool(const std::string& placement)> rewardedStandIn;

  static void LogEvent(const std::string& /*eventName*/) {}
  static void LogEvent(const std::string& /*eventName*/, const std::string& /*param*/,
                       const std::string& /*value*/) {}
  static void LogEvent(const std::string& /*eventName*/, const Params& /*parameters*/) {}
  static void SetUserProperty(const std::string& /*name*/, const std::string& /*value*/) {}
  static void SetPropertyRetendDay(int /*value*/) {}
  static void SetPropertyDayPlayed(int /*value*/) {}
  static void SetPropertyLevel(const std::string& /*value*/) {}
  static void SetPropertyAppVersion() {}
  static void SetPropertyCoinSpend(int /*value*/) {}
  static void SetPropertyCoinEarn(int /*value*/) {}
  static void LogLevelStartWithParameter(int /*level*/, int /*currentGold*/) {}
  static void LogLevelRopeStartWithParameter(int /*level*/, int /*currentGold*/) {}
  static void LogLevelCompleteWithParameter(int /*level*/, float /*timePlay*/) {}
  static void LogLevelFailWithParameter(int /*level*/, float /*timePlay*/) {}
  static void LogRewardShow(int /*level*/, const std::string& /*placement*/) {}
  static void LogInterShow(int /*level*/, const std::string& /*placement*/) {}
  static void LogSpendCurrency(const std::string& /*type*/, int /*amount*/, const std::string& /*item*/) {}
  static void LogEarnCurrency(const std::string& /*type*/, int /*amount*/, const std::string& /*source*/) {}
  // A null placement (nullptr) sends the event without parameters.
  static void LogAdsEvent(AdsEvent /*type*/, const char* /*placement*/, const std::string& /*errorMsg*/) {}
  // Every paid impression, for the revenue reporters.
  static void ReportAdRevenue(const sdk::ImpressionData& impression);
  static void RateGame() {}
  static void OpenStorePage() {}
};

}  // namespace hh::game
