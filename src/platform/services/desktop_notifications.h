#pragma once

#include <filesystem>
#include <functional>

#include "engine/sdk/notification_service.h"

namespace hh::platform {

// Notifications on a desktop: the schedule lives in a small JSON file in the data folder,
// replaced atomically on every change, so it outlives the run. A desktop has no notification
// centre of the game's own, so what fell due while the game was closed is dropped from the
// schedule when the next run reads it. A file that cannot be read is set aside as
// "<file>.broken" with one log line, and the schedule starts empty.
class DesktopNotifications : public sdk::NotificationService {
 public:
  static constexpr const char* kFileName = "notifications.json";

  explicit DesktopNotifications(std::filesystem::path file,
                                std::function<Clock::time_point()> clock = nullptr);

  Clock::time_point Now() const override { return clock_ ? clock_() : Clock::now(); }

 protected:
  void Keep(const std::vector<sdk::Notification>& pending,
            const std::vector<sdk::NotificationChannel>& channels) override;

 private:
  void Load();

  std::filesystem::path file_;
  std::function<Clock::time_point()> clock_;
  bool writeFailed_ = false;
};

}  // namespace hh::platform
