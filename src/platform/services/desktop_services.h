#pragma once

#include <memory>

#include "platform/launch_options.h"

namespace hh {
class AnalyticsDb;
}

namespace hh::platform {

class DesktopAnalytics;
class DesktopAttribution;
class DesktopRemoteConfig;
class DesktopNotifications;

// The desktop's outside services for one run of the game, installed into the sdk while this
// lives. Made once the data folder is known; going away writes what analytics still holds.
class DesktopServices {
 public:
  explicit DesktopServices(const LaunchOptions& options);
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

 private:
  std::shared_ptr<AnalyticsDb> db_;
  std::unique_ptr<DesktopAnalytics> analytics_;
  std::unique_ptr<DesktopAttribution> attribution_;
  std::unique_ptr<DesktopRemoteConfig> remoteConfig_;
  std::unique_ptr<DesktopNotifications> notifications_;
};

}  // namespace hh::platform
