#include "game/services/mobile_notification_manager.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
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
    platform::DesktopNotifications service(folder / platform::DesktopNotifications::kFileName,
                                           [this] { return now; });
    sdk::NotificationService::Install(&service);
    auto* manager = Object::Create("Notifications")->AddComponent<MobileNotificationManager>();
    manager->notificationTitles = std::move(titles);
    manager->notificationMessages = std::move(texts);
    engine.Step(1.0f / 60);
    pending = service.Pending();
    sdk::NotificationService::Install(nullptr);
  }

  testing::TempDataFolder folder;
  testing::TraceRecorder recorder;
  Clock::time_point now = Clock::time_point(std::chrono::seconds(1'800'000'000));
  std::vector<sdk::Notification> pending;
};

TEST_F(MobileNotificationManagerTest, TwoStartsTenMinutesApartLeaveExactlyTheFourOfTheSecond) {
  Launch();
  now += 10min;
  Launch();
  ASSERT_EQ(pending.size(), 4u);
  const std::chrono::hours days[] = {24h, 48h, 72h, 120h};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(pending[i].fireTime, now + days[i]) << i;
    EXPECT_EQ(pending[i].channel, "message_channel_id");
    EXPECT_EQ(pending[i].smallIcon, "default");
    EXPECT_EQ(pending[i].largeIcon, "icon_0");
    EXPECT_EQ(pending[i].color, (std::array<float, 4>{0, 1, 0, 1}));
  }
  std::vector<std::string> ops;
  for (const auto& r : recorder.OfType("notification"))
    ops.push_back(r["op"].get<std::string>() + " " + std::to_string(r.value("minutes", 0)));
  EXPECT_EQ(ops, (std::vector<std::string>{"schedule 1440", "schedule 2880", "schedule 4320", "schedule 7200",
                                           "cancel 0", "cancel 0", "cancel 0", "cancel 0", "schedule 1440",
                                           "schedule 2880", "schedule 4320", "schedule 7200"}));
}

TEST_F(MobileNotificationManagerTest, TitlesAndTextsComeFromTheLists) {
  Launch({"Only title"}, {"First text", "Second text"});
  for (const auto& n : pending) {
    EXPECT_EQ(n.title, "Only title");
    EXPECT_TRUE(n.text == "First text" || n.text == "Second text") << n.text;
  }
}

TEST_F(MobileNotificationManagerTest, EmptyListsScheduleNothingAndSaySo) {
  Launch({}, {"text"});
  EXPECT_TRUE(pending.empty());
  EXPECT_EQ(recorder.Logs("error").size(), 1u);
}

TEST_F(MobileNotificationManagerTest, TheShippedTextsAreReadThroughTheDataReader) {
  MobileNotificationManager manager;
  manager.LoadTexts(std::string(HH_ASSETS_DIR) + "/settings/notifications.json");
  EXPECT_GE(manager.notificationTitles.size(), 3u);
  EXPECT_GE(manager.notificationMessages.size(), 3u);

  testing::WriteAll(folder / "bad.json", R"({"titles": ["ok", ""], "messages": ["x"]})");
  MobileNotificationManager bad;
  bad.LoadTexts((folder / "bad.json").string());
  EXPECT_TRUE(bad.notificationTitles.empty());
  ASSERT_EQ(recorder.Logs("error").size(), 1u);
  EXPECT_NE(recorder.Logs("error")[0].find("/titles/1"), std::string::npos);
}

}  // namespace
}  // namespace hh::game
