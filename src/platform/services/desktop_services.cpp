/*
 * Builds the desktop services for a run and registers them with the sdk as raw pointers, while
 * this object keeps ownership. Analytics and attribution share one database; remote configuration
 * and notifications stand apart from it.
 */
#include "platform/services/desktop_services.h"

#include "engine/scene/resources.h"
#include "engine/storage/analytics_db.h"
#include "engine/storage/data_folder.h"
#include "platform/services/desktop_analytics.h"
#include "platform/services/desktop_notifications.h"
#include "platform/services/desktop_remote_config.h"

namespace hh::platform {

namespace {

DesktopRemoteConfig::Settings RemoteSettings(const LaunchOptions& options) {
  DesktopRemoteConfig::Settings settings;
  // An empty launch option falls back to the file among the assets; the other settings keep their
  // defaults.
  settings.source = options.remoteConfig.empty() ? Resources::AssetsDir() + "/settings/remote_config.json"
                                                 : options.remoteConfig;
  return settings;
}

}  // namespace

// Both paths are taken from the data folder here, so it must be settled before construction.
DesktopServices::DesktopServices(const LaunchOptions& options)
    : db_(std::make_shared<AnalyticsDb>(DataFolder::Path() / AnalyticsDb::kFileName)),
      analytics_(std::make_unique<DesktopAnalytics>(db_)),
      attribution_(std::make_unique<DesktopAttribution>(db_)),
      remoteConfig_(std::make_unique<DesktopRemoteConfig>(RemoteSettings(options))),
      notifications_(
          std::make_unique<DesktopNotifications>(DataFolder::Path() / DesktopNotifications::kFileName)) {
  sdk::Analytics::Install(analytics_.get());
  sdk::Attribution::Install(attribution_.get());
  sdk::RemoteConfigService::Install(remoteConfig_.get());
  sdk::NotificationService::Install(notifications_.get());
}

// The sdk's pointers are cleared before the members are destroyed, so it is not left pointing at a
// dead service. Members then go in reverse order of declaration, with db_ released last, after its
// users.
DesktopServices::~DesktopServices() {
  sdk::Analytics::Install(nullptr);
  sdk::Attribution::Install(nullptr);
  sdk::RemoteConfigService::Install(nullptr);
  sdk::NotificationService::Install(nullptr);
}

}  // namespace hh::platform
