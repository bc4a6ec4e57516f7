/*
 * Gives the game static calls for adverts, analytics and rating, and decides what becomes of an
 * advert request before the mediation manager sees it. Interstitials pass a level and a time
 * check, rewarded videos an availability check; a refused interstitial still runs its callback,
 * while a refused reward does not. The time check measures from lastTimeShowAd, which Init sets
 * and the mediation manager moves on as adverts open or close. The logging helpers build event
 * names and parameters and go through Analytics(), which picks the receiver; advert shows and paid
 * impressions also go to the attribution service.
 */
#include "game/services/zorv_bridge.h"

#include "engine/base/log.h"
#include "engine/sdk/ad_network.h"
#include "engine/sdk/attribution.h"
#include "engine/sdk/url_opener.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "game/profile/user_config.h"
#include "game/services/iron_source_manager.h"
#include "game/services/remote_config.h"
#include "game/ui/ui_manager.h"

namespace hh::game {
namespace {

// "level_start_" + 7 -> "level_start_007": three digits, as the dashboards sort them.
std::string Padded(const std::string& prefix, int level) {
  // Level 42 gets one zero and becomes 042; from 100 on nothing is added, so 1000 keeps its four
  // digits.
  const char* zeros = level < 10 ? "00" : level < 100 ? "0" : "";
  return prefix + zeros + std::to_string(level);
}

// The first start of a level sets its marker; every later one is a retry.
void LogLevelStart(const std::string& event, const std::string& marker, const std::string& startPrefix,
                   const std::string& retryPrefix, int level, int currentGold) {
  // Two events go out per start: this one with parameters, then one with the level in its name.
  // For level 7 the first start sends level_start and level_start_007 and stores playlevel_7;
  // later starts send level_start and level_retry_007.
  ZorvBridge::LogEvent(event, ZorvBridge::Params{{"level", level}, {"current_gold", currentGold}});
  const std::string key = marker + std::to_string(level);
  std::string prefix = retryPrefix;
  if (PlayerPrefs::GetInt(key) == 0) {
    PlayerPrefs::SetInt(key, 1);
    prefix = startPrefix;
  }
  ZorvBridge::LogEvent(Padded(prefix, level));
}

}  // namespace

void ZorvBridge::Init() {
  // Start-up counts as an advert just shown, so the first interstitial under the time check has to
  // wait out the full interval too.
  lastTimeShowAd = Time::time();
  if (IronSourceManager* manager = IronSourceManager::Find()) manager->Init();
}

AnalyticsManager& ZorvBridge::Analytics() {
  // Without a bridge, or with none assigned to it, the main analytics manager takes over, so the
  // static logging calls also work before the bridge exists.
  if (ZorvBridge* bridge = instance())
    if (AnalyticsManager* own = bridge->analytics.get()) return *own;
  return AnalyticsManager::Main();
}

void ZorvBridge::ShowInterstitial(const std::string& placement, std::function<void()> onClose,
                                  bool skipCheckCappingTime) {
  ZorvBridge* bridge = instance();
  IronSourceManager* manager = bridge ? IronSourceManager::Find() : nullptr;
  const int levelShowAds = RemoteConfig::LevelShowAds();
  const float timeShowAds = RemoteConfig::TimeShowAds();
  // The null checks come first because the later terms read through the bridge. With the default
  // level limit of 3, a best level of 3 shows nothing and 4 does; with the default 15 seconds,
  // exactly 15 is still too soon. skipCheckCappingTime lifts the time check but not the level
  // check.
  const bool requested = bridge && manager && !bridge->makeVideoQC &&
                         UserConfig::Instance().BestLevel() > levelShowAds &&
                         (skipCheckCappingTime || Time::time() - bridge->lastTimeShowAd > timeShowAds);
  if (requested) {
    // The callback moves to the manager, which takes over the duty of running it; the return keeps
    // it from also being run below.
    manager->ShowInterstitialAd(placement, std::move(onClose));
    return;
  }
  if (onClose) onClose();
}

void ZorvBridge::ShowRewarded(const std::string& placement, std::function<void()> onCompleted,
                              std::function<void()>) {
  const auto& standIn = sdk::AdStandIns::Current().rewarded;
  if (standIn && standIn(placement)) {
    if (onCompleted) onCompleted();
    return;
  }
  ZorvBridge* bridge = instance();
  if (bridge && bridge->makeVideoQC) {
    if (onCompleted) onCompleted();
    return;
  }
  IronSourceManager* manager = bridge ? IronSourceManager::Find() : nullptr;
  // ShowRewardedAd drops the request silently when no video is available, so the check is made
  // here first, where the player can be told with the popup.
  if (manager && manager->rewardedVideoAvailability()) {
    manager->ShowRewardedAd(placement, std::move(onCompleted));
    return;
  }
  // onCompleted is not run on this path: the popup replaces the reward.
  if (UIManager* ui = UIManager::instance()) ui->ShowUnavailableAdsPopup();
}

// The two revenue reports of every paid impression: an analytics event and the attribution
// service's ad-revenue module. A record without a revenue reports 0.
void ZorvBridge::ReportAdRevenue(const sdk::ImpressionData& impression) {
  // The same figure feeds both reports below, so a missing revenue counts as 0 in each.
  const double revenue = impression.revenue.value_or(0);
  LogEvent("ad_Impression_ironsource", Params{{"ad_platform", "iron_source"},
                                              {"ad_source", impression.adNetwork},
                                              {"ad_unit_name", impression.adUnit},
                                              {"currency", "USD"},
                                              {"value", revenue},
                                              {"placement", impression.placement},
                                              {"country_code", impression.country},
                                              {"ad_format", impression.instanceName}});
  sdk::AdRevenue report;
  report.monetizationNetwork = impression.adNetwork;
  report.mediationNetwork = sdk::Attribution::kMediationIronSource;
  report.revenue = revenue;
  report.currency = "USD";
  // Details for which the report has no field of its own travel as named extras.
  report.extra = {{"country", impression.country},
                  {"ad_unit", impression.adUnit},
                  {"instanceName", impression.instanceName},
                  {"instanceId", impression.instanceId},
                  {"placement", impression.placement},
                  {"precision", impression.precision},
                  {"af_quantity", "1"}};
  sdk::Attribution::Current().LogAdRevenue(report);
}

void ZorvBridge::LogEvent(const std::string& eventName) {
  Analytics().LogGameEvent(eventName);
}
void ZorvBridge::LogEvent(const std::string& eventName, const std::string& paramName,
                          const std::string& paramValue) {
  Analytics().LogGameEvent(eventName, paramName, paramValue);
}
void ZorvBridge::LogEvent(const std::string& eventName, const Params& parameters) {
  Analytics().LogGameEvent(eventName, parameters);
}
void ZorvBridge::SetUserProperty(const std::string& name, const std::string& value) {
  Analytics().SetUserProperty(name, value);
}
void ZorvBridge::LogAdsEvent(AdsEvent type, const char* placement, const std::string& errorMsg) {
  // The placement stays a raw pointer down to the analytics manager because null has a meaning of
  // its own, which a std::string could not carry.
  Analytics().LogAdsEvent(type, placement, errorMsg);
}

void ZorvBridge::SetPropertyRetendDay(int value) {
  SetUserProperty("retent_type", std::to_string(value));
}
void ZorvBridge::SetPropertyDayPlayed(int value) {
  SetUserProperty("days_playing", std::to_string(value));
}
void ZorvBridge::SetPropertyLevel(const std::string& value) {
  SetUserProperty("level_reach", value);
}
void ZorvBridge::SetPropertyAppVersion() {
  SetUserProperty("app_version", HH_VERSION);
}
void ZorvBridge::SetPropertyCoinSpend(int value) {
  SetUserProperty("total_spent", std::to_string(value));
}
void ZorvBridge::SetPropertyCoinEarn(int value) {
  SetUserProperty("total_earn", std::to_string(value));
}

void ZorvBridge::LogLevelStartWithParameter(int level, int currentGold) {
  // The marker prefix differs from the one for rope levels below, so level 7 of each kind has its
  // own first start.
  LogLevelStart("level_start", "playlevel_", "level_start_", "level_retry_", level, currentGold);
}
void ZorvBridge::LogLevelRopeStartWithParameter(int level, int currentGold) {
  LogLevelStart("level_rope_start", "playlevel_rope_", "level_start_rope_", "level_retry_rope_", level,
                currentGold);
}
void ZorvBridge::LogLevelCompleteWithParameter(int level, float timePlay) {
  LogEvent("level_win", Params{{"level", level}, {"time", double(timePlay)}});
}
void ZorvBridge::LogLevelFailWithParameter(int level, float timePlay) {
  LogEvent("level_lose", Params{{"level", level}, {"time", double(timePlay)}});
}

void ZorvBridge::LogRewardShow(int level, const std::string& placement) {
  LogEvent("rewarded_video_show", Params{{"level", level}, {"placement", placement}});
  // The attribution service gets the bare event name; level and placement go to analytics only.
  sdk::Attribution::Current().LogEvent("rewarded_video_show");
}
void ZorvBridge::LogInterShow(int level, const std::string& placement) {
  LogEvent("Interstitial_show", Params{{"level", level}, {"placement", placement}});
  sdk::Attribution::Current().LogEvent("Interstitial_show");
}

void ZorvBridge::LogSpendCurrency(const std::string& typeCurrency, int amountSpend,
                                  const std::string& itemName) {
  LogEvent("spend_virtual_currency",
           Params{{"virtual_currency_name", typeCurrency}, {"value", amountSpend}, {"item_name", itemName}});
}
void ZorvBridge::LogEarnCurrency(const std::string& typeCurrency, int amountEarn, const std::string& source) {
  LogEvent("earn_virtual_currency",
           Params{{"virtual_currency_name", typeCurrency}, {"value", amountEarn}, {"source", source}});
}

#ifndef HH_HOMEPAGE
// A build that defines no page gets an empty one, which makes RateGame thank the player instead of
// opening anything.
#define HH_HOMEPAGE ""
#endif
std::string ZorvBridge::webPage = HH_HOMEPAGE;

void ZorvBridge::RateGame() {
#ifdef __ANDROID__
  std::string address = AndroidRatingURI;
  // Replaces the three characters of the placeholder with the package id. The template must keep
  // its {0}: if find came back empty-handed, replace would throw std::out_of_range.
  address.replace(address.find("{0}"), 3, kPackageId);
#else
  const std::string address = webPage;
#endif
  // Recorded before the empty check, so url also shows when there was no page to open.
  if (ZorvBridge* bridge = instance()) bridge->url = address;
  if (address.empty()) {
    // Nowhere to rate: the stars were given all the same, so say thank you.
    Debug::Log("Rating: the game has no web page to open; thanked the player");
    if (UIManager* ui = UIManager::instance()) ui->ShowThanksPopup();
    return;
  }
  sdk::UrlOpener::Current().Open(address);
}

std::string ZorvBridge::GetConfig(const std::string& cfgName) {
  return Analytics().GetConfigData(cfgName);
}

}  // namespace hh::game
