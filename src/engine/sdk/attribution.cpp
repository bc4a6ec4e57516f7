/*
 * Turns attribution calls into trace records, and passes starts, events and advert revenue on to
 * the installed implementation. The forwarding does not depend on tracing, so switching the trace
 * off changes only what is recorded.
 */
#include "engine/sdk/attribution.h"

#include "engine/trace/trace.h"

namespace hh::sdk {
namespace {

Attribution* g_installed = nullptr;

// Starting from an explicit object makes an empty map come out as {}; a default-made json would be
// null.
nlohmann::json Values(const std::map<std::string, std::string>& values) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [k, v] : values) out[k] = v;
  return out;
}

// Takes the record by value so it can add the shared type before moving it on. Callers test
// trace::Enabled() first, which spares them building the JSON when nobody records it.
void Record(nlohmann::json record) {
  record["type"] = "attribution";
  trace::Emit(std::move(record));
}

}  // namespace

void Attribution::SetHost(std::string_view prefix, std::string_view host) {
  if (trace::Enabled()) Record({{"op", "host"}, {"prefix", prefix}, {"host", host}});
}

void Attribution::Init(std::string_view devKey, std::string_view appId) {
  // The key is a secret of the build: the trace says only that one was given.
  if (trace::Enabled()) Record({{"op", "init"}, {"app_id", appId}, {"has_key", !devKey.empty()}});
}

void Attribution::Start() {
  if (trace::Enabled()) Record({{"op", "start"}});
  DoStart();
}

void Attribution::LogEvent(std::string_view name, const std::map<std::string, std::string>& values) {
  if (trace::Enabled()) Record({{"op", "event"}, {"name", name}, {"values", Values(values)}});
  DoLogEvent(name, values);
}

void Attribution::StartAdRevenue() {
  if (trace::Enabled()) Record({{"op", "ad_revenue_start"}});
}

void Attribution::LogAdRevenue(const AdRevenue& revenue) {
  if (trace::Enabled())
    Record({{"op", "ad_revenue"},
            {"network", revenue.monetizationNetwork},
            {"mediation", revenue.mediationNetwork},
            {"revenue", revenue.revenue},
            {"currency", revenue.currency},
            {"values", Values(revenue.extra)}});
  DoLogAdRevenue(revenue);
}

Attribution& Attribution::Current() {
  // Built on the first call and kept until the program exits.
  static Attribution fallback;
  return g_installed ? *g_installed : fallback;
}

void Attribution::Install(Attribution* attribution) {
  g_installed = attribution;
}

}  // namespace hh::sdk
