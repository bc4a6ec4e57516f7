/*
 * Checks that the notification schedule is kept in a file from one service to the next, and what
 * happens when that file cannot be read. Open builds a service on the same file each time, so
 * dropping one and opening another plays a restart, and moving the fixture's clock plays the time
 * between.
 */
#include "platform/services/desktop_notifications.h"

#include <gtest/gtest.h>

#include "support/storage_fixture.h"

namespace hh::platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

class DesktopNotificationsTest : public ::testing::Test {
 protected:
  // The clock reads the fixture's now through this, so a service that is already open sees a
  // change to it at once.
  std::unique_ptr<DesktopNotifications> Open() {
    return std::make_unique<DesktopNotifications>(File(), [this] { return now; });
  }
  std::filesystem::path File() const { return folder / DesktopNotifications::kFileName; }
  sdk::Notification At(std::chrono::minutes in, const std::string& title) {
    sdk::Notification n;
    n.title = title;
    n.text = "text";
    n.color = {0, 1, 0, 1};
    n.fireTime = now + in;
    n.channel = "c";
    return n;
  }

  testing::TempDataFolder folder;
  testing::TraceRecorder recorder;
  Clock::time_point now = Clock::time_point(std::chrono::seconds(1'800'000'000));
};

TEST_F(DesktopNotificationsTest, TheScheduleOutlivesTheRunAndWhatFellDueIsGone) {
  {
    auto service = Open();
    service->RegisterChannel({"c", "name", "description", 3});
    service->Schedule(At(30min, "soon"));
    service->Schedule(At(3000min, "later"));
    sdk::Notification repeating = At(60min, "daily");
    repeating.repeat = 1440min;
    service->Schedule(repeating);
  }
  // After 120 minutes the one due at 30 is dropped and the one at 3000 is still ahead. The daily
  // one was due at 60 but repeats, so it moves on to 60 + 1440 = 1500 minutes from the start.
  now += 2h;
  auto service = Open();
  ASSERT_EQ(service->Pending().size(), 2u);
  EXPECT_EQ(service->Pending()[0].title, "later");
  EXPECT_EQ(service->Pending()[0].fireTime, now - 2h + 3000min);
  EXPECT_EQ(service->Pending()[1].title, "daily");
  EXPECT_EQ(service->Pending()[1].fireTime, now - 2h + 60min + 1440min);
  // Three were scheduled before the restart, so the next id is 4 although only two are still
  // pending.
  EXPECT_EQ(service->Schedule(At(10min, "new")), 4) << "ids go on from the kept ones";
}

TEST_F(DesktopNotificationsTest, AnUnreadableFileIsSetAsideAndTheScheduleStartsEmpty) {
  // The three are text that is no JSON, an entry without most of its fields, and valid JSON with
  // an array at the top instead of an object.
  for (const std::string bad : {"{not json", R"({"channels": [], "pending": [{"id": 1}]})", "[]"}) {
    recorder.records.clear();
    testing::WriteAll(File(), bad);
    auto service = Open();
    EXPECT_TRUE(service->Pending().empty()) << bad;
    EXPECT_EQ(testing::ReadAll(folder / "notifications.json.broken"), bad);
    ASSERT_EQ(recorder.Logs("warning").size(), 1u) << bad;
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(recorder.Logs("warning")[0].rfind("Notifications: ", 0), 0u);
    service->Schedule(At(10min, "fresh"));
    // The first service is still alive here, so Schedule itself must have written the file, not
    // the destructor.
    EXPECT_EQ(Open()->Pending().size(), 1u);
    std::filesystem::remove(folder / "notifications.json.broken");
  }
}

}  // namespace
}  // namespace hh::platform
