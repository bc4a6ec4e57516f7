#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace hh::game {

enum class NotificationIconType { LargeIcon = 0, SmallIcon = 1 };

// Brings lapsed players back: every start clears the reminders and schedules four, one, two,
// three and five days ahead, so a player who comes back daily never sees one.
class MobileNotificationManager : public Component {
 public:
  static constexpr const char* kChannelId = "message_channel_id";
  static constexpr int kDelays[] = {1440, 2880, 4320, 7200};

  std::vector<std::string> notificationTitles;
  std::vector<std::string> notificationMessages;
  NotificationIconType iconType = NotificationIconType::LargeIcon;

  void Start() override;

  void PushNotification_Minutes(const std::string& title, const std::string& text, int time);
  void PushNotification_Day(const std::string& title, const std::string& text, int day);
  void PushNotification_Span(const std::string& title, const std::string& text, int time, float timeSpan,
                             NotificationIconType iconType);

  // assets/settings/notifications.json names the titles and texts by their keys in the strings
  // table, so a translation covers the reminders too; they are looked up in the language loaded
  // now. A bad file is logged and leaves the lists empty.
  void LoadTexts(const std::string& path);
};

}  // namespace hh::game
