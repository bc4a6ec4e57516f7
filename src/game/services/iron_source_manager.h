#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh::sdk {
struct AdNotice;
}

namespace hh::game {

class ForAOAOnly;

// How long to wait before loading again after `failures` failed loads in a row: the base wait
// for the first five, then twice as long after each further failure, up to five minutes. A
// network with no fill would otherwise be asked every few seconds for the whole session.
float RetryDelay(float baseSeconds, int failures);

// Drives the advert mediation network for the bridge: keeps a banner shown and an interstitial
// loaded, follows the rewarded availability, shows the full-screen adverts and says whether one
// is on screen, so the app-open advert never lands on top of it.
class IronSourceManager : public Component {
 public:
  static constexpr float RETRY_LOAD_AD = 5;
  static constexpr float kBannerRetrySeconds = 3;
  static constexpr int kRetriesBeforeBackOff = 5;
  static constexpr float kLongestRetrySeconds = 300;
  static constexpr const char* kConsentKey = "IronSource_Consent";

  std::string appKey = "hurryhome-house";
  Handle<ForAOAOnly> forAOAOnly;
  std::function<void()> onRewardStatusChanged;
  bool bannerAdsAvailable = false;
  std::function<void()> interCallback;
  std::string interPlacement;
  std::function<void()> rewardCallback;
  std::string rewardPlacement;

  bool IsShowingAd() const { return isShowingAd_; }
  void SetIsShowingAd(bool value);
  bool rewardedVideoAvailability() const { return rewardedVideoAvailability_; }
  void SetRewardedVideoAvailability(bool value);

  void Init();
  void SetConsent();
  void LoadBanner();
  bool ShowBanner();
  void HideBanner();
  void LoadInterstitialAd();
  bool IsLoadInterstitialAd();
  bool IsLoadRewardedAd();
  void ShowInterstitialAd(const std::string& placement, std::function<void()> callback);
  void ShowRewardedAd(const std::string& placement, std::function<void()> callback);
  void GetReward();
  void executeInterCallback();
  void OnApplicationPause(bool paused);

  void OnEnable() override;
  void OnDisable() override;

  // The manager the bridge talks to, on the bridge's object; nullptr before the start-up.
  static IronSourceManager* Find();

 private:
  void OnNotice(const sdk::AdNotice& notice);
  void BannerRetry();
  void OnPaidImpression(const sdk::AdNotice& notice);

  // Failed loads in a row, cleared by the first fill.
  int bannerFailures_ = 0, interFailures_ = 0;
  bool isShowingAd_ = false;
  bool rewardedVideoAvailability_ = false;
  int subscription_ = 0;
};

}  // namespace hh::game
