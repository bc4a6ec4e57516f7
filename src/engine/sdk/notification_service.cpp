/*
 * Keeps the scheduled notifications and channels in memory and passes both lists whole to Keep
 * after a cancel, registration or schedule. Restore goes the other way, filling the lists from a
 * saved schedule without calling Keep.
 */
#include "engine/sdk/notification_service.h"

#include <algorithm>
#include <cmath>

#include "engine/trace/trace.h"

namespace hh::sdk {
namespace {

NotificationService* g_installed = nullptr;

}  // namespace

void NotificationService::CancelAllNotifications() {
  if (trace::Enabled())
    for (const Notification& n : pending_)
      trace::Emit({{"type", "notification"}, {"op", "cancel"}, {"id", n.id}, {"title", n.title}});
  pending_.clear();
  Keep(pending_, channels_);
}

void NotificationService::RegisterChannel(const NotificationChannel& channel) {
  auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
  // Registering a known id replaces that channel in place, so ids stay unique and the order of the
  // list is kept.
  if (auto it = std::find_if(channels_.begin(), channels_.end(), same); it != channels_.end())
    *it = channel;
  else
    channels_.push_back(channel);
  Keep(pending_, channels_);
}

int NotificationService::Schedule(Notification notification) {
  notification.id = nextId_++;
  if (trace::Enabled()) {
    // The trace gets whole minutes from now, rounded to the nearest: exactly 90 seconds ahead is
    // 1.5 and is written as 2.
    const double minutes =
        std::chrono::duration<double, std::ratio<60>>(notification.fireTime - Now()).count();
    trace::Emit({{"type", "notification"},
                 {"op", "schedule"},
                 {"id", notification.id},
                 {"title", notification.title},
                 {"text", notification.text},
                 {"minutes", std::lround(minutes)}});
  }
  pending_.push_back(std::move(notification));
  Keep(pending_, channels_);
  return pending_.back().id;
}

void NotificationService::Restore(std::vector<Notification> pending,
                                  std::vector<NotificationChannel> channels) {
  pending_ = std::move(pending);
  channels_ = std::move(channels);
  // New ids must not collide with restored ones: ids 3 and 7 move nextId_ from 1 to 8, and max
  // keeps it from ever going back.
  for (const Notification& n : pending_) nextId_ = std::max(nextId_, n.id + 1);
}

NotificationService& NotificationService::Current() {
  static NotificationService fallback;
  return g_installed ? *g_installed : fallback;
}

void NotificationService::Install(NotificationService* service) {
  g_installed = service;
}

}  // namespace hh::sdk
