#pragma once

#include <memory>

#include "engine/sdk/analytics.h"
#include "engine/sdk/attribution.h"
#include "engine/storage/analytics_db.h"

namespace hh::platform {

// Analytics on a desktop: every event and user property goes to analytics.db.
class DesktopAnalytics : public sdk::Analytics {
 public:
  explicit DesktopAnalytics(std::shared_ptr<AnalyticsDb> db) : db_(std::move(db)) {}

 protected:
  void DoLogEvent(std::string_view name, const sdk::AnalyticsParams& params) override {
    db_->AppendEvent("analytics", name, params);
  }
  void DoSetUserProperty(std::string_view name, std::string_view value) override {
    db_->SetUserProperty(name, value);
  }

 private:
  std::shared_ptr<AnalyticsDb> db_;
};

// Attribution on a desktop: nobody installed the game from an advert, so there is nothing to
// attribute; its in-app events and revenue reports are kept in analytics.db beside the
// analytics ones, under the source "attribution".
class DesktopAttribution : public sdk::Attribution {
 public:
  explicit DesktopAttribution(std::shared_ptr<AnalyticsDb> db) : db_(std::move(db)) {}

 protected:
  void DoLogEvent(std::string_view name, const std::map<std::string, std::string>& values) override;
  void DoLogAdRevenue(const sdk::AdRevenue& revenue) override;

 private:
  std::shared_ptr<AnalyticsDb> db_;
};

}  // namespace hh::platform
