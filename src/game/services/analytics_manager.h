#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/scene/component.h"
#include "engine/sdk/analytics.h"

namespace hh::game {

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

// Declared for callers; every caller passes its placement as a free string.
enum class InterAdPlacement {
  AddMoreStar,
  WinGame,
  Shop,
  Chapter,
  Level,
  RetryWinGame,
  RetryAddMoreStar,
  Lose
};
enum class RewardAdPlacement { BonusCoinWinGame, TryNewSkin, AddStarEndGame };

// The analytics wrapper on the bridge's object. When it starts it asks the service to check
// itself; once that answers "available", the app-open event goes out and the remote values are
// fetched. Events logged before then go to the service all the same.
class AnalyticsManager : public Component {
 public:
  using Value = std::variant<int, std::int64_t, float, double, bool, std::string>;
  // Kept in the order given: the parameters reach the service in that order.
  using Parameters = std::vector<std::pair<std::string, Value>>;

  std::map<AdsEvent, std::string> AdsKey;
  sdk::Analytics::DependencyStatus dependencyStatus = sdk::Analytics::DependencyStatus::UnavailableOther;

  AnalyticsManager();

  void Start() override;

  // A null `placement` sends the event with no parameters at all.
  void LogAdsEvent(AdsEvent type, const char* placement, const std::string& errorMsg);
  void SetUserProperty(const std::string& name, const std::string& value);
  void LogGameEvent(const std::string& eventName);
  void LogGameEvent(const std::string& eventName, const std::string& paramName,
                    const std::string& paramValue);
  void LogGameEvent(const std::string& eventName, const Parameters& parameters);
  std::string GetConfigData(const std::string& cfgName);
  // Strings stay strings, floats become doubles, whole numbers 64-bit integers, the rest text.
  static sdk::AnalyticsParam ParseParameter(const std::string& name, const Value& value);

  // The one on the bridge's object; without a start-up (a test, a level tool) a stand-in that
  // still reports to the service.
  static AnalyticsManager& Main();
};

}  // namespace hh::game
