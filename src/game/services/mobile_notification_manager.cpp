/*
 * Schedules local reminders with randomly paired titles and texts. LoadTexts fills the two lists
 * and must run before Start, which picks from them. The three push methods all build their
 * notification through Make, so they share its icon, colour and channel. They differ only in the
 * unit of the delay and in whether the reminder repeats.
 */
#include "game/services/mobile_notification_manager.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/data/data_reader.h"
#include "engine/sdk/notification_service.h"
#include "engine/ui/string_table.h"

namespace hh::game {
namespace {

sdk::Notification Make(const std::string& title, const std::string& text, int minutes,
                       NotificationIconType icons = NotificationIconType::LargeIcon) {
  sdk::NotificationService& service = sdk::NotificationService::Current();
  sdk::Notification n;
  n.title = title;
  n.text = text;
  n.smallIcon = "default";
  n.largeIcon = icons == NotificationIconType::LargeIcon ? "icon_0" : "";
  n.color = {0, 1, 0, 1};
  // The delay counts from the service's own clock at the time of the call, so 1440 fires one day
  // after scheduling.
  n.fireTime = service.Now() + std::chrono::minutes(minutes);
  n.channel = MobileNotificationManager::kChannelId;
  return n;
}

}  // namespace

void MobileNotificationManager::Start() {
  sdk::NotificationService& service = sdk::NotificationService::Current();
  // Reminders from the previous start are cleared before new ones are scheduled; otherwise each
  // start would add another four.
  service.CancelAllNotifications();
  // The channel is registered before anything is scheduled, under the same id that Make puts on
  // each notification.
  service.RegisterChannel({kChannelId, "messagechannel name", "Generic notifications", 3});
  if (notificationTitles.empty() || notificationMessages.empty()) {
    // The random pick needs one of each; scheduling nothing beats a reminder with no words.
    Debug::LogError("Notifications: no titles or texts to choose from; no reminder is scheduled");
  } else {
    for (int delay : kDelays) {
      // Title and text are drawn separately, so any title can meet any text and the same one can
      // come up for several delays. The upper bound of size minus one keeps the index inside the
      // list.
      const std::string& title =
          notificationTitles[size_t(Random::Range(0, int(notificationTitles.size()) - 1))];
      const std::string& text =
          notificationMessages[size_t(Random::Range(0, int(notificationMessages.size()) - 1))];
      PushNotification_Minutes(title, text, delay);
    }
  }
  service.onReceived = [](const sdk::Notification& n) {
    Debug::Log("Received notification " + std::to_string(n.id) + " on " + n.channel + ": " + n.title + " / " +
               n.text);
  };
  if (service.LastOpenedBy()) Debug::Log("App was opened with notification!");
}

void MobileNotificationManager::PushNotification_Minutes(const std::string& title, const std::string& text,
                                                         int time) {
  sdk::NotificationService::Current().Schedule(Make(title, text, time));
}

void MobileNotificationManager::PushNotification_Day(const std::string& title, const std::string& text,
                                                     int day) {
  // A day is 1440 minutes, so day 2 is passed on as 2880.
  PushNotification_Minutes(title, text, day * 1440);
}

void MobileNotificationManager::PushNotification_Span(const std::string& title, const std::string& text,
                                                      int time, float timeSpan, NotificationIconType icons) {
  sdk::Notification n = Make(title, text, time, icons);
  // timeSpan is in hours and is rounded to whole minutes: 0.5 repeats every 30 minutes, while
  // 0.001 rounds to 0 and is raised to 1. Zero or less leaves the reminder firing once.
  if (timeSpan > 0) n.repeat = std::chrono::minutes(std::max(1L, std::lround(timeSpan * 60)));
  sdk::NotificationService::Current().Schedule(std::move(n));
}

void MobileNotificationManager::LoadTexts(const std::string& path) {
  DataReader reader("Notifications", path);
  std::optional<nlohmann::json> doc = reader.ReadFile(path);
  // Both lists are read into locals and moved to the members only after the whole file has passed,
  // so a fault halfway never leaves new titles beside old messages.
  std::vector<std::string> titles, messages;
  if (doc && reader.Run([&] {
        const DataNode root(reader, *doc);
        root.IsObject();
        root.Keys({"titles", "messages"});
        for (auto [key, out] : {std::pair{"titles", &titles}, std::pair{"messages", &messages}}) {
          const DataNode list = root.Need(key);
          list.IsArray();
          for (size_t i = 0; i < list.size(); ++i) out->push_back(Tr(list[i].Name()));
        }
      })) {
    notificationTitles = std::move(titles);
    notificationMessages = std::move(messages);
    return;
  }
  Debug::LogError(reader.FirstMessage());
}

}  // namespace hh::game
