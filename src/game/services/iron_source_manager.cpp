/*
 * Turns the notices of the advert network into state and callbacks. Requests go out through the
 * load and show methods; answers come back through the subscription made in OnEnable, and OnNotice
 * sorts them by kind and format. Interstitials and rewarded videos share one showing flag, copied
 * to the app-open gate, but each has its own pending callback: an interstitial's runs on close or
 * failure, a reward's on the Rewarded notice. Loading chains from the notices too, with a growing
 * wait after failures, so the subscription must be in place before the InitComplete notice that
 * starts it arrives.
 */
#include "game/services/iron_source_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/sdk/ad_network.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/sequence.h"
#include "engine/time/time.h"
#include "engine/trace/trace.h"
#include "game/profile/user_config.h"
#include "game/services/advert_gate.h"
#include "game/services/for_aoa_only.h"
#include "game/services/zorv_bridge.h"

namespace hh::game {
namespace {

using sdk::AdFormat;
using Kind = sdk::AdNotice::Kind;

sdk::AdNetwork& Network() {
  return sdk::AdNetwork::Current();
}

void TraceRequest(AdFormat format, const std::string& placement, const char* op = "request") {
  if (trace::Enabled())
    trace::Emit({{"type", "ad"}, {"format", sdk::FormatName(format)}, {"op", op}, {"placement", placement}});
}

// "3s", "12s", "300s": the wait in the log line of a banner retry.
std::string FormatSeconds(float seconds) {
  return std::to_string(int(seconds + 0.5f)) + "s";
}

std::string ErrorText(const sdk::AdNotice& n) {
  return "error_code_" + n.error.description;
}

}  // namespace

float RetryDelay(float baseSeconds, int failures) {
  // The failures that still get the base wait are taken off first. With a base of 3 seconds, five
  // failures give 3, six give 6 and eight give 24.
  const int doublings = failures - IronSourceManager::kRetriesBeforeBackOff;
  if (doublings <= 0) return baseSeconds;
  float delay = baseSeconds;
  // Stopping at the limit keeps a long run of failures from growing the number without end. From 5
  // seconds, six doublings reach 320, which the last line cuts to 300.
  for (int i = 0; i < doublings && delay < IronSourceManager::kLongestRetrySeconds; ++i) delay *= 2;
  return std::min(delay, IronSourceManager::kLongestRetrySeconds);
}

IronSourceManager* IronSourceManager::Find() {
  ZorvBridge* bridge = ZorvBridge::instance();
  if (!bridge) return nullptr;
  // The first successful lookup is kept in the bridge's handle, so later calls skip the component
  // search.
  if (!bridge->ironSourceManager) bridge->ironSourceManager = bridge->GetComponent<IronSourceManager>();
  return bridge->ironSourceManager.get();
}

void IronSourceManager::SetIsShowingAd(bool value) {
  isShowingAd_ = value;
  // The gate holds its own copy of the flag, so changes have to pass through this setter; writing
  // isShowingAd_ directly would leave the app-open check out of date.
  if (ForAOAOnly* gate = forAOAOnly.get()) gate->SetShowAd(value);
  Debug::Log(std::string("ishowingad") + (value ? "True" : "False"));
}

void IronSourceManager::SetRewardedVideoAvailability(bool value) {
  rewardedVideoAvailability_ = value;
}

void IronSourceManager::OnEnable() {
  // Zero stands for no subscription. Without this test a second enable would subscribe twice and
  // each notice would be handled twice.
  if (subscription_) return;
  // The callback holds a handle instead of `this` and looks the manager up for each notice, so one
  // that arrives after the manager is gone is dropped.
  Handle<IronSourceManager> self(this);
  subscription_ = Network().Subscribe([self](const sdk::AdNotice& n) {
    if (IronSourceManager* m = self.get()) m->OnNotice(n);
  });
}

void IronSourceManager::OnDisable() {
  if (subscription_) Network().Unsubscribe(subscription_);
  // Back to zero, so that the next OnEnable subscribes again.
  subscription_ = 0;
}

void IronSourceManager::SetConsent() {
  const int consent = PlayerPrefs::GetInt(kConsentKey, 0);
  // A stored 1 is the one value passed on as consent; a missing key reads as 0 and counts as
  // refusal.
  Network().SetConsent(consent == 1);
  Debug::Log("consent " + std::to_string(consent));
}

void IronSourceManager::Init() {
  // Consent is handed over before the network is initialised, and in capture mode as well.
  SetConsent();
  // In capture mode the network is never initialised from here. Availability is still set to true,
  // and ZorvBridge::ShowRewarded grants the reward without a video.
  if (ZorvBridge* bridge = ZorvBridge::instance(); bridge && bridge->makeVideoQC) {
    SetRewardedVideoAvailability(true);
    return;
  }
  Network().Init(appKey, {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::Banner});
}

void IronSourceManager::LoadBanner() {
  Network().LoadBanner();
  Debug::Log("Start load Banner Ad...");
}

// One retry waits at a time, so a second failure or a show without a banner never stacks them.
void IronSourceManager::BannerRetry() {
  if (bannerAdsAvailable || Sequences::IsInvoking(this, "LoadBanner")) return;
  // A show without any failed load behind it also ends up here; the count is then 0 and the wait
  // is the base 3 seconds.
  const float delay = RetryDelay(kBannerRetrySeconds, bannerFailures_);
  Debug::Log("Banner Ad Load Failed. Try again after " + FormatSeconds(delay));
  Sequences::Invoke(this, "LoadBanner", delay, [this] { LoadBanner(); });
}

bool IronSourceManager::ShowBanner() {
  if (bannerAdsAvailable) {
    Network().DisplayBanner();
    return true;
  }
  // False means not yet: when the retried load succeeds, the Loaded notice calls ShowBanner again
  // and the banner appears without another request.
  BannerRetry();
  return false;
}

void IronSourceManager::HideBanner() {
  Network().HideBanner();
}

void IronSourceManager::LoadInterstitialAd() {
  Network().LoadInterstitial();
}

bool IronSourceManager::IsLoadInterstitialAd() {
  return Network().IsInterstitialReady();
}

bool IronSourceManager::IsLoadRewardedAd() {
  return Network().IsRewardedVideoAvailable();
}

void IronSourceManager::ShowInterstitialAd(const std::string& placement, std::function<void()> callback) {
  Debug::Log("call inter ad");
  ZorvBridge::LogEvent("inter_call");
  TraceRequest(AdFormat::Interstitial, placement);
  // With an advert already up, the caller waiting for it keeps its callback and this one goes
  // on at once: each still runs exactly once.
  if (IsShowingAd()) {
    if (callback) callback();
    return;
  }
  // Both are stored before the readiness check, because executeInterCallback runs whatever is
  // stored, and OnNotice needs the placement later for the show event.
  interPlacement = placement;
  interCallback = std::move(callback);
  // Nor over play in progress (see GameplayBusy): the play would be lost under it.
  if (!IsLoadInterstitialAd() || GameplayBusy()) {
    executeInterCallback();
    return;
  }
  // Raised before the network is called, so the app-open gate is already closed while the advert
  // is coming up. The Closed or ShowFailed notice lowers it again.
  SetIsShowingAd(true);
  Network().ShowInterstitial(placement);
}

void IronSourceManager::ShowRewardedAd(const std::string& placement, std::function<void()> callback) {
  // Without a video the callback is dropped, neither stored nor run. The same holds for the
  // refusal below: a reward is never paid for a video that was not requested.
  if (!rewardedVideoAvailability()) return;
  TraceRequest(AdFormat::Rewarded, placement);
  if (GameplayBusy()) {
    Debug::Log("show reward ad held back: the play is busy");
    TraceRequest(AdFormat::Rewarded, placement, "refuse");
    return;
  }
  Debug::Log("show reward ad");
  rewardPlacement = placement;
  rewardCallback = std::move(callback);
  // A second request while a video plays only replaces what the reward will pay for.
  if (IsShowingAd()) return;
  // The flag goes up early only if the network has a video ready; otherwise it waits for the
  // Opened or Started notice.
  if (IsLoadRewardedAd()) SetIsShowingAd(true);
  Network().ShowRewardedVideo(placement);
}

void IronSourceManager::GetReward() {
  if (!rewardCallback) return;
  // Taken out and cleared before the call, so a second Rewarded notice pays nothing, and a
  // callback that requests another video can store a new one without having it wiped afterwards.
  auto callback = std::move(rewardCallback);
  rewardCallback = nullptr;
  callback();
}

void IronSourceManager::executeInterCallback() {
  if (!interCallback) return;
  // Same order as in GetReward: the stored slot is empty by the time the callback runs, so the
  // callback may ask for the next interstitial.
  auto callback = std::move(interCallback);
  interCallback = nullptr;
  callback();
}

void IronSourceManager::OnApplicationPause(bool paused) {
  Debug::Log(std::string("unity-script: OnApplicationPause = ") + (paused ? "True" : "False"));
  Network().OnApplicationPause(paused);
}

void IronSourceManager::OnNotice(const sdk::AdNotice& n) {
  ZorvBridge* bridge = ZorvBridge::instance();
  const int level = UserConfig::Instance().CurLevel();
  // Paid impressions and app state are handled before the switch because they apply whatever the
  // advert format.
  if (n.kind == Kind::PaidImpression) return OnPaidImpression(n);
  if (n.kind == Kind::AppState) return OnApplicationPause(!n.foreground);
  if (n.kind == Kind::InitComplete) {
    // The app-open format's own initialisation must not start the banner and interstitial loads,
    // and capture mode loads nothing.
    if (n.format == AdFormat::AppOpen || (bridge && bridge->makeVideoQC)) return;
    Debug::Log("IronSource initialisation completed");
    LoadBanner();
    LoadInterstitialAd();
    return;
  }
  switch (n.format) {
    case AdFormat::Banner:
      if (n.kind == Kind::Loaded) {
        bannerFailures_ = 0;
        bannerAdsAvailable = true;
        ShowBanner();
      } else if (n.kind == Kind::LoadFailed) {
        // Availability and count are updated before BannerRetry, which returns at once while a
        // banner counts as available and takes its wait from the count.
        bannerAdsAvailable = false;
        ++bannerFailures_;
        BannerRetry();
        Debug::Log("Banner load failed: " + std::to_string(n.error.code) + " " + n.error.description);
      }
      return;
    case AdFormat::Interstitial:
      switch (n.kind) {
        case Kind::Opened:
          SetIsShowingAd(true);
          // The interval between interstitials is measured from the opening here, but for a
          // rewarded video from its closing.
          if (bridge) bridge->lastTimeShowAd = Time::time();
          ZorvBridge::LogInterShow(level, interPlacement);
          return;
        case Kind::ShowSucceeded:
          SetIsShowingAd(true);
          return;
        case Kind::Closed:
          // The flag falls before the callback runs; otherwise an interstitial requested from
          // inside the callback would be turned away as already showing.
          SetIsShowingAd(false);
          executeInterCallback();
          LoadInterstitialAd();
          return;
        case Kind::ShowFailed:
          // The card never came up, so nothing is on screen any more.
          SetIsShowingAd(false);
          ZorvBridge::LogAdsEvent(AdsEvent::InterFail, "", ErrorText(n));
          executeInterCallback();
          LoadInterstitialAd();
          return;
        case Kind::LoadFailed: {
          ZorvBridge::LogAdsEvent(AdsEvent::InterFail, "", ErrorText(n));
          Handle<IronSourceManager> self(this);
          // The count is raised first, so the first failure waits 5 seconds, the sixth 10, and
          // from the eleventh on 300. The handle keeps the delayed load from touching a destroyed
          // manager.
          StartSequence(this).WaitRealtime(RetryDelay(RETRY_LOAD_AD, ++interFailures_)).Then([self] {
            if (self) self->LoadInterstitialAd();
          });
          return;
        }
        case Kind::Clicked:
          ZorvBridge::LogAdsEvent(AdsEvent::InterClick, "", "");
          return;
        case Kind::Loaded:
          interFailures_ = 0;
          return;
        default:
          return;
      }
    case AdFormat::Rewarded:
      switch (n.kind) {
        case Kind::AvailabilityChanged:
          // Stored before the listener is told, so a listener that reads the availability gets the
          // new value.
          SetRewardedVideoAvailability(n.available);
          if (n.available) ZorvBridge::LogAdsEvent(AdsEvent::RewardLoad, nullptr, "");
          if (onRewardStatusChanged) onRewardStatusChanged();
          Debug::Log(std::string("rewarded video availability ") + (n.available ? "True" : "False"));
          return;
        case Kind::Opened:
          SetIsShowingAd(true);
          ZorvBridge::LogRewardShow(level, rewardPlacement);
          return;
        case Kind::Started:
          SetIsShowingAd(true);
          return;
        case Kind::Rewarded:
          Debug::Log("rewarded " + n.rewardName + " " + std::to_string(n.rewardAmount));
          ZorvBridge::LogAdsEvent(AdsEvent::RewardComplete, "placement", "");
          // The reward is paid here and not on Closed, so a video closed early pays nothing, and a
          // Rewarded notice that follows the close still finds its callback.
          GetReward();
          return;
        case Kind::Closed:
          SetIsShowingAd(false);
          if (bridge) bridge->lastTimeShowAd = Time::time();
          return;
        case Kind::ShowFailed:
          // The video never came up; the request stays pending as the network left it.
          SetIsShowingAd(false);
          ZorvBridge::LogAdsEvent(AdsEvent::RewardFail, "placement", ErrorText(n));
          return;
        case Kind::LoadFailed:
          ZorvBridge::LogAdsEvent(AdsEvent::RewardFail, "placement", ErrorText(n));
          return;
        case Kind::Clicked:
          ZorvBridge::LogAdsEvent(AdsEvent::RewardClick, "placement", "");
          return;
        default:
          return;
      }
    case AdFormat::AppOpen:
      return;
  }
}

void IronSourceManager::OnPaidImpression(const sdk::AdNotice& n) {
  const sdk::ImpressionData& record = n.impression;
  Debug::Log("ImpressionSuccess " + record.ToString());
  // A record that names no network is logged but not reported as revenue.
  if (!record.adNetwork.empty()) ZorvBridge::ReportAdRevenue(record);
  // The ad-quality module's revenue report has no counterpart on this network.
}

}  // namespace hh::game
