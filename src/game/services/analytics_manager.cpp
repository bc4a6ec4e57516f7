/*
 * Passes game and advert events, user properties and remote config lookups to the SDK services.
 * Start registers the component and begins an asynchronous dependency check, whose success sends
 * the app-open event and starts the remote config fetch. Callers reach the component through Main,
 * which falls back to a static object when there is none. Event parameters are converted to the
 * service's types before they are sent.
 */
#include "game/services/analytics_manager.h"

#include "engine/base/log.h"
#include "engine/scene/handle.h"
#include "engine/scene/world.h"
#include "engine/sdk/remote_config_service.h"
#include "game/services/remote_config.h"

namespace hh::game {
namespace {

// Filled by Start, or by Main when it finds the component first.
WorldSlot<AnalyticsManager> g_main;

std::string Text(const AnalyticsManager::Value& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        // The bool case must come before the last branch, where std::to_string would turn true
        // into "1".
        if constexpr (std::is_same_v<T, std::string>)
          return v;
        else if constexpr (std::is_same_v<T, bool>)
          return v ? "true" : "false";
        else
          return std::to_string(v);
      },
      value);
}

}  // namespace

// LogAdsEvent sends only types listed here, so a new AdsEvent needs an entry.
AnalyticsManager::AnalyticsManager() {
  AdsKey = {
      {AdsEvent::RewardLoad, "ads_reward_load"},   {AdsEvent::RewardOffer, "ads_reward_offer"},
      {AdsEvent::RewardClick, "ads_reward_click"}, {AdsEvent::RewardShow, "ads_reward_show"},
      {AdsEvent::RewardFail, "ads_reward_fail"},   {AdsEvent::RewardComplete, "ads_reward_complete"},
      {AdsEvent::InterFail, "ad_inter_fail"},      {AdsEvent::InterImpression, "ad_inter_impression"},
      {AdsEvent::InterLoad, "ad_inter_load"},      {AdsEvent::InterShow, "ad_inter_show"},
      {AdsEvent::InterClick, "ad_inter_click"},
  };
}

void AnalyticsManager::Start() {
  g_main = this;
  // The callback may run after this component is gone, so it holds a handle and checks it instead
  // of capturing `this`.
  Handle<AnalyticsManager> self = this;
  sdk::Analytics::Current().CheckAndFixDependenciesAsync([self](sdk::Analytics::DependencyStatus status) {
    AnalyticsManager* manager = self.get();
    if (!manager) return;
    // Recorded before the test, so a failed status can be read as well.
    manager->dependencyStatus = status;
    if (status != sdk::Analytics::DependencyStatus::Available) {
      Debug::LogError(std::string("Analytics: could not resolve all dependencies: ") +
                      sdk::Analytics::StatusName(status));
      return;
    }
    sdk::Analytics::Current().LogEvent(sdk::Analytics::kEventAppOpen);
    RemoteConfig::Instance()->FetchDataAsync();
  });
}

AnalyticsManager& AnalyticsManager::Main() {
  if (AnalyticsManager* live = g_main.get()) return *live;
  if (World* world = World::CurrentOrNull())
    if (AnalyticsManager* found = world->FindObjectOfType<AnalyticsManager>(true)) {
      g_main = found;
      return *found;
    }
  static AnalyticsManager standIn;
  return standIn;
}

void AnalyticsManager::LogAdsEvent(AdsEvent type, const char* placement, const std::string& errorMsg) {
  auto key = AdsKey.find(type);
  if (key == AdsKey.end()) {
    Debug::Log("gg No such event type " + std::to_string(int(type)));
    return;
  }
  sdk::AnalyticsParams params;
  // The error text depends on the placement pointer: null drops both parameters, while an empty
  // placement drops only its own and still sends a non-empty error.
  if (placement) {
    if (*placement) params.push_back({"placement", std::string(placement)});
    if (!errorMsg.empty()) params.push_back({"errormsg", errorMsg});
  }
  sdk::Analytics::Current().LogEvent(key->second, params);
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
  sdk::Analytics::Current().SetUserProperty(name, value);
  Debug::Log(name + ": " + value);
}

void AnalyticsManager::LogGameEvent(const std::string& eventName) {
  sdk::Analytics::Current().LogEvent(eventName);
}

void AnalyticsManager::LogGameEvent(const std::string& eventName, const std::string& paramName,
                                    const std::string& paramValue) {
  sdk::Analytics::Current().LogEvent(eventName, {{paramName, paramValue}});
}

// Converts the pairs one by one in their given order; each also goes to the log when logging is
// on.
void AnalyticsManager::LogGameEvent(const std::string& eventName, const Parameters& parameters) {
  sdk::AnalyticsParams params;
  params.reserve(parameters.size());
  for (const auto& [name, value] : parameters) params.push_back(ParseParameter(name, value));
  sdk::Analytics::Current().LogEvent(eventName, params);
}

sdk::AnalyticsParam AnalyticsManager::ParseParameter(const std::string& name, const Value& value) {
  // The check avoids building the text when logging is off.
  if (Debug::LogEnabled()) Debug::Log(name + ": " + Text(value));
  if (const auto* s = std::get_if<std::string>(&value)) return {name, *s};
  if (const auto* f = std::get_if<float>(&value)) return {name, double(*f)};
  if (const auto* d = std::get_if<double>(&value)) return {name, *d};
  if (const auto* i = std::get_if<int>(&value)) return {name, std::int64_t(*i)};
  if (const auto* l = std::get_if<std::int64_t>(&value)) return {name, *l};
  // Only a bool gets this far, and it's sent as "true" or "false".
  return {name, Text(value)};
}

// A missing value gives an empty string. Text comes back without JSON quotes, anything else as its
// JSON form, so the number 5 becomes "5".
std::string AnalyticsManager::GetConfigData(const std::string& cfgName) {
  std::optional<nlohmann::json> value = sdk::RemoteConfigService::Current().GetValue(cfgName);
  if (!value) return {};
  return value->is_string() ? value->get<std::string>() : value->dump();
}

}  // namespace hh::game
