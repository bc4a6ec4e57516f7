#include "platform/services/desktop_services.h"

#include "engine/storage/analytics_db.h"
#include "engine/storage/data_folder.h"
#include "platform/services/desktop_analytics.h"

namespace hh::platform {

DesktopServices::DesktopServices(const LaunchOptions&)
    : db_(std::make_shared<AnalyticsDb>(DataFolder::Path() / AnalyticsDb::kFileName)),
      analytics_(std::make_unique<DesktopAnalytics>(db_)),
      attribution_(std::make_unique<DesktopAttribution>(db_)) {
  sdk::Analytics::Install(analytics_.get());
  sdk::Attribution::Install(attribution_.get());
}

DesktopServices::~DesktopServices() {
  sdk::Analytics::Install(nullptr);
  sdk::Attribution::Install(nullptr);
}

}  // namespace hh::platform
