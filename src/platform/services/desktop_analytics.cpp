/*
 * Turns attribution events and ad revenue reports into flat parameter lists and appends them to
 * the shared database under one source name, so both kinds end up as ordinary events.
 */
#include "platform/services/desktop_analytics.h"

namespace hh::platform {

void DesktopAttribution::DoLogEvent(std::string_view name, const std::map<std::string, std::string>& values) {
  sdk::AnalyticsParams params;
  for (const auto& [k, v] : values) params.push_back({k, v});
  db_->AppendEvent("attribution", name, params);
}

void DesktopAttribution::DoLogAdRevenue(const sdk::AdRevenue& revenue) {
  sdk::AnalyticsParams params = {{"monetization_network", revenue.monetizationNetwork},
                                 {"mediation_network", revenue.mediationNetwork},
                                 {"revenue", revenue.revenue},
                                 {"currency", revenue.currency}};
  // Extras go after the four fixed entries; a key that repeats one of them becomes a second entry,
  // not a replacement.
  for (const auto& [k, v] : revenue.extra) params.push_back({k, v});
  db_->AppendEvent("attribution", "ad_revenue", params);
}

}  // namespace hh::platform
