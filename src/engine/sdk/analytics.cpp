/*
 * Puts the trace in front of whichever analytics implementation is installed: events and user
 * properties are recorded when tracing is on, then handed on with the same arguments whether or
 * not it is. The dependency check writes no record; it asks the implementation at once on the
 * calling thread and defers only the answer through MainThread.
 */
#include "engine/sdk/analytics.h"

#include "engine/sdk/main_thread.h"
#include "engine/trace/trace.h"

namespace hh::sdk {
namespace {

Analytics* g_installed = nullptr;

}  // namespace

const char* Analytics::StatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "UnavailableOther";
}

void Analytics::LogEvent(std::string_view name, const AnalyticsParams& params) {
  if (trace::Enabled()) {
    nlohmann::json record = {{"type", "analytics"}, {"name", std::string(name)}};
    if (!params.empty()) {
      nlohmann::json& out = record["params"] = nlohmann::json::object();
      // The visit stores each alternative as its own JSON type, so the integer 5 stays a number
      // and the string "5" stays text. A name given twice keeps its last value in the record,
      // while DoLogEvent still receives both.
      for (const AnalyticsParam& p : params) std::visit([&](const auto& v) { out[p.name] = v; }, p.value);
    }
    trace::Emit(std::move(record));
  }
  DoLogEvent(name, params);
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value) {
  if (trace::Enabled())
    trace::Emit({{"type", "user_property"}, {"name", std::string(name)}, {"value", std::string(value)}});
  DoSetUserProperty(name, value);
}

void Analytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
  const DependencyStatus status = DoCheckDependencies();
  MainThread::Post([status, done = std::move(done)] {
    if (done) done(status);
  });
}

Analytics& Analytics::Current() {
  static Analytics fallback;
  return g_installed ? *g_installed : fallback;
}

void Analytics::Install(Analytics* analytics) {
  g_installed = analytics;
}

}  // namespace hh::sdk
