#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace hh::sdk {

// One typed parameter of an analytics event, in the order the game gave it.
struct AnalyticsParam {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};
using AnalyticsParams = std::vector<AnalyticsParam>;

// The analytics service: events with typed parameters and user properties. The public calls
// write the "analytics" and "user_property" trace records and hand over to the implementation;
// the default one keeps nothing, a platform installs one that does.
class Analytics {
 public:
  // What the dependency check can end with; only Available lets the service start.
  enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
  };
  static const char* StatusName(DependencyStatus status);

  // The service's standard event for an opened app.
  static constexpr const char* kEventAppOpen = "app_open";

  virtual ~Analytics() = default;

  // Names and values are kept exactly as given, quotes and odd bytes included.
  void LogEvent(std::string_view name, const AnalyticsParams& params = {});
  void SetUserProperty(std::string_view name, std::string_view value);
  // Checks what the service needs; `done` runs on the main thread from a later frame.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);

  static Analytics& Current();
  // nullptr goes back to the default. The caller keeps ownership.
  static void Install(Analytics* analytics);

 protected:
  virtual void DoLogEvent(std::string_view /*name*/, const AnalyticsParams& /*params*/) {}
  virtual void DoSetUserProperty(std::string_view /*name*/, std::string_view /*value*/) {}
  virtual DependencyStatus DoCheckDependencies() { return DependencyStatus::Available; }
};

}  // namespace hh::sdk
