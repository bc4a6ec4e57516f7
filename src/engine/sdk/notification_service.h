#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hh::sdk {

struct NotificationChannel {
  std::string id, name, description;
  int importance = 3;  // the platform's default
};

struct Notification {
  int id = 0;  // given by Schedule
  std::string title, text;
  std::string smallIcon, largeIcon;
  std::array<float, 4> color{0, 0, 0, 1};
  std::chrono::system_clock::time_point fireTime{};
  std::optional<std::chrono::minutes> repeat;
  std::string channel;
};

// The platform's local notification scheduler. The public calls keep the schedule, write a
// "notification" trace record for every schedule and cancel, and hand the schedule to the
// implementation to keep; the default keeps it in memory only.
class NotificationService {
 public:
  using Clock = std::chrono::system_clock;

  virtual ~NotificationService() = default;

  // Cancels every scheduled notification and clears the shown ones.
  void CancelAllNotifications();
  void RegisterChannel(const NotificationChannel& channel);
  // Returns the notification's id.
  int Schedule(Notification notification);
  const std::vector<Notification>& Pending() const { return pending_; }
  // The device's clock; a test may set another.
  virtual Clock::time_point Now() const { return Clock::now(); }

  // Called for a notification that arrives while the game runs.
  std::function<void(const Notification&)> onReceived;
  // The notification the game was opened from, if it was.
  virtual std::optional<Notification> LastOpenedBy() const { return std::nullopt; }

  static NotificationService& Current();
  // nullptr goes back to the default. The caller keeps ownership.
  static void Install(NotificationService* service);

 protected:
  // The schedule changed; an implementation that keeps it writes it here.
  virtual void Keep(const std::vector<Notification>& /*pending*/,
                    const std::vector<NotificationChannel>& /*channels*/) {}
  // An implementation that loaded a schedule hands it over.
  void Restore(std::vector<Notification> pending, std::vector<NotificationChannel> channels);

 private:
  std::vector<Notification> pending_;
  std::vector<NotificationChannel> channels_;
  int nextId_ = 1;
};

}  // namespace hh::sdk
