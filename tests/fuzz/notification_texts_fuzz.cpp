#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/sdk/notification_service.h"
#include "engine/ui/string_table.h"
#include "fuzz/fuzz_targets.h"
#include "game/services/mobile_notification_manager.h"

namespace hh::fuzz {

// The reminders' file as the loading scene reads it; lists it accepts are scheduled as a launch
// does. Every complaint must be one line.
int NotificationTexts(const std::uint8_t* data, std::size_t size) {
  SetUp();
  // Unknown keys stay in the table as their own text; a fresh table keeps a long run's memory flat.
  StringTable::Load("en");
  LogLinesAreOneLine lines;
  game::MobileNotificationManager manager;
  manager.LoadTexts(Scratch("notifications.json", std::string(reinterpret_cast<const char*>(data), size)));
  manager.Start();
  const size_t pending = sdk::NotificationService::Current().Pending().size();
  const bool scheduled = !manager.notificationTitles.empty() && !manager.notificationMessages.empty();
  if (pending != (scheduled ? 4u : 0u)) {
    std::fprintf(stderr, "%zu reminders pending after one launch\n", pending);
    std::abort();
  }
  return 0;
}

}  // namespace hh::fuzz
