/*
 * Checks which reminders are pending after a start and where their words come from. A launch is
 * played with a fresh engine and scheduler, while the data folder and the test's clock carry over,
 * so a second launch meets what the first one scheduled. The component schedules from its title
 * and message lists, which tests fill by hand or load from a JSON file of string-table keys. The
 * trace records the order of cancels and schedules, and the log shows bad input.
 */
#include "game/services/mobile_notification_manager.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/ui/string_table.h"
#include "platform/services/desktop_notifications.h"
#include "support/storage_fixture.h"

namespace hh::game {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

class MobileNotificationManagerTest : public ::testing::Test {
 protected:
  // One launch: the platform's scheduler read from the data folder, the component started.
  void Launch(std::vector<std::string> titles = {"Hurry!", "Come back"},
              std::vector<std::string> texts = {"A level waits.", "Someone needs to go."}) {
    Engine engine;
    // The scheduler reads the test's clock through the lambda, so moving now between launches
    // moves its time as well.
    platform::DesktopNotifications service(folder / platform::DesktopNotifications::kFileName,
                                           [this] { return now; });
    sdk::NotificationService::Install(&service);
    auto* manager = Object::Create("Notifications")->AddComponent<MobileNotificationManager>();
    // The lists go in before the step, because the component starts, and schedules, in that frame.
    manager->notificationTitles = std::move(titles);
    manager->notificationMessages = std::move(texts);
    engine.Step(1.0f / 60);
    // Copied out while the service lives; it is a local of this launch, and so is uninstalled
    // before the end.
    pending = service.Pending();
    sdk::NotificationService::Install(nullptr);
  }

  testing::TempDataFolder folder;
  testing::TraceRecorder recorder;
  // A fixed instant lets fire times be compared exactly.
  Clock::time_point now = Clock::time_point(std::chrono::seconds(1'800'000'000));
  std::vector<sdk::Notification> pending;
};

TEST_F(MobileNotificationManagerTest, TwoStartsTenMinutesApartLeaveExactlyTheFourOfTheSecond) {
  Launch();
  now += 10min;
  Launch();
  ASSERT_EQ(pending.size(), 4u);
  // Reminders fall one, two, three and five days after the start; day four has none.
  const std::chrono::hours days[] = {24h, 48h, 72h, 120h};
  for (size_t i = 0; i < 4; ++i) {
    // Compared with the later now, so a reminder left from the first launch would be ten minutes
    // early and fail here.
    EXPECT_EQ(pending[i].fireTime, now + days[i]) << i;
    EXPECT_EQ(pending[i].channel, "message_channel_id");
    EXPECT_EQ(pending[i].smallIcon, "default");
    EXPECT_EQ(pending[i].largeIcon, "icon_0");
    EXPECT_EQ(pending[i].color, (std::array<float, 4>{0, 1, 0, 1}));
  }
  std::vector<std::string> ops;
  for (const auto& r : recorder.OfType("notification"))
    ops.push_back(r["op"].get<std::string>() + " " + std::to_string(r.value("minutes", 0)));
  // The first launch finds nothing to cancel. The second cancels all four before scheduling its
  // own; scheduling first would let the cancels remove the new ones. Cancel records carry no
  // minutes and read as 0, while 24 hours gives 1440 and 120 hours 7200.
  EXPECT_EQ(ops, (std::vector<std::string>{"schedule 1440", "schedule 2880", "schedule 4320", "schedule 7200",
                                           "cancel 0", "cancel 0", "cancel 0", "cancel 0", "schedule 1440",
                                           "schedule 2880", "schedule 4320", "schedule 7200"}));
}

TEST_F(MobileNotificationManagerTest, TitlesAndTextsComeFromTheLists) {
  Launch({"Only title"}, {"First text", "Second text"});
  // One title serves all four reminders. Either text may come up, so the test accepts both.
  for (const auto& n : pending) {
    EXPECT_EQ(n.title, "Only title");
    EXPECT_TRUE(n.text == "First text" || n.text == "Second text") << n.text;
  }
}

TEST_F(MobileNotificationManagerTest, EmptyListsScheduleNothingAndSaySo) {
  // One empty list is enough to schedule nothing, even though a text is there, as a reminder needs
  // both.
  Launch({}, {"text"});
  EXPECT_TRUE(pending.empty());
  EXPECT_EQ(recorder.Logs("error").size(), 1u);
}

// The shipped reminders are keys of the strings table: the scheduled words are the loaded
// language's, and a key no table has reads as itself, as every other label does.
TEST_F(MobileNotificationManagerTest, TheShippedRemindersSpeakTheLoadedLanguage) {
  const std::string shipped = std::string(HH_ASSETS_DIR) + "/settings/notifications.json";
  struct Case {
    std::string languageFile, firstTitle, firstText;
  };
  const Case cases[] = {
      {"", "Someone needs to go!", "Draw the way before it is too late."},
      {std::string(HH_TESTS_DIR) + "/game/ui/data/strings_long.json", "Кому-то срочно нужно в туалет!",
       "Нарисуйте дорогу, пока ещё не слишком поздно."},
  };
  for (const Case& c : cases) {
    if (c.languageFile.empty())
      StringTable::Load("en");
    else
      StringTable::LoadFile(c.languageFile);
    // Made without an object or a frame, so it just loads texts; Launch below does the scheduling.
    MobileNotificationManager manager;
    manager.LoadTexts(shipped);
    ASSERT_EQ(manager.notificationTitles.size(), 5u) << c.languageFile;
    ASSERT_EQ(manager.notificationMessages.size(), 5u) << c.languageFile;
    EXPECT_EQ(manager.notificationTitles[0], c.firstTitle);
    EXPECT_EQ(manager.notificationMessages[0], c.firstText);
    Launch(manager.notificationTitles, manager.notificationMessages);
    ASSERT_EQ(pending.size(), 4u);
    // Which of the five entries a reminder takes is left open, so membership in the loaded lists
    // is checked.
    for (const auto& n : pending) {
      EXPECT_NE(std::find(manager.notificationTitles.begin(), manager.notificationTitles.end(), n.title),
                manager.notificationTitles.end())
          << n.title;
      EXPECT_NE(std::find(manager.notificationMessages.begin(), manager.notificationMessages.end(), n.text),
                manager.notificationMessages.end())
          << n.text;
    }
  }
  // The string table is shared by the whole process, so English is put back for what runs next.
  StringTable::Load("en");

  testing::WriteAll(folder / "unknown.json", R"({"titles": ["notification.no_such"], "messages": ["x"]})");
  MobileNotificationManager unknown;
  unknown.LoadTexts((folder / "unknown.json").string());
  EXPECT_EQ(unknown.notificationTitles, std::vector<std::string>{"notification.no_such"});
  // One warning for each of the two unknown keys, the title and the message. The recorder covers
  // the whole test, so this also shows that the shipped keys raised none.
  EXPECT_EQ(recorder.Logs("warning").size(), 2u);
  EXPECT_TRUE(recorder.Logs("error").empty());
}

TEST_F(MobileNotificationManagerTest, ABadTextsFileIsOneErrorAndNoLists) {
  testing::WriteAll(folder / "bad.json", R"({"titles": ["ok", ""], "messages": ["x"]})");
  MobileNotificationManager bad;
  bad.LoadTexts((folder / "bad.json").string());
  // The empty second title spoils the whole file: the valid "ok" before it is not kept either. The
  // error names the entry by its zero-based path, /titles/1.
  EXPECT_TRUE(bad.notificationTitles.empty());
  ASSERT_EQ(recorder.Logs("error").size(), 1u);
  EXPECT_NE(recorder.Logs("error")[0].find("/titles/1"), std::string::npos);
}

}  // namespace
}  // namespace hh::game
