/*
 * Checks how AnalyticsReport turns the event file written by AnalyticsDb into totals per level,
 * per advert placement and per session. Each of the first two tests logs a short play history,
 * closes the database at the end of a scope so that its rows are in the file, then reads it back
 * with AnalyticsReport::Read and compares both the fields and the printed text. The last test
 * covers files that cannot be read, where Read returns an empty result and explains itself through
 * the error string.
 */
#include "engine/storage/analytics_report.h"

#include <gtest/gtest.h>

#include "engine/storage/analytics_db.h"
#include "support/storage_fixture.h"

namespace hh {
namespace {

using P = sdk::AnalyticsParams;

class AnalyticsReportTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder / AnalyticsDb::kFileName; }
  testing::TempDataFolder folder;
};

TEST_F(AnalyticsReportTest, ASmallSessionSumsUpPerLevelAndPerPlacement) {
  {
    AnalyticsDb db(File());
    // Every attempt logs the same level_start event; only the marker after it tells a first start
    // from a retry. Level 7 gets three attempts, which must count as 1 start and 2 retries.
    auto start = [&](int level, const std::string& marker) {
      db.AppendEvent("analytics", "level_start",
                     {{"level", std::int64_t(level)}, {"current_gold", std::int64_t(0)}});
      db.AppendEvent("analytics", marker, {});
    };
    start(7, "level_start_007");
    db.AppendEvent("analytics", "level_lose", {{"level", std::int64_t(7)}, {"time", 3.0}});
    start(7, "level_retry_007");
    db.AppendEvent("analytics", "level_win", {{"level", std::int64_t(7)}, {"time", 20.0}});
    start(7, "level_retry_007");
    db.AppendEvent("analytics", "level_win", {{"level", std::int64_t(7)}, {"time", 10.0}});
    start(123, "level_start_123");
    db.AppendEvent("analytics", "level_win", {{"level", std::int64_t(123)}, {"time", 4.5}});
    db.AppendEvent("analytics", "level_start_rope_001", {});  // the rope mode is not this funnel
    db.AppendEvent("analytics", "ads_reward_load", {});
    db.AppendEvent("analytics", "ads_reward_load", {});
    db.AppendEvent("analytics", "Interstitial_show", {{"level", std::int64_t(7)}, {"placement", "WinLevel"}});
    db.AppendEvent("analytics", "ad_inter_fail", {{"errormsg", "error_code_nofill"}});
    db.AppendEvent("attribution", "Interstitial_show", {});  // the attribution copy counts once, here
  }
  std::string error;
  auto report = AnalyticsReport::Read(File(), &error);
  // Stops the test here, since the lines below dereference the report.
  ASSERT_TRUE(report) << error;
  const AnalyticsReport::Level& seven = report->levels.at(7);
  EXPECT_EQ((std::vector<int>{seven.starts, seven.retries, seven.wins, seven.losses}),
            (std::vector<int>{1, 2, 2, 1}));
  // The wins took 20 and 10 seconds, an even number of them, so the median is (10 + 20) / 2 = 15.
  // If the lost attempt's 3 seconds were included it would be 10.
  EXPECT_EQ(seven.MedianWin(), 15.0);
  EXPECT_EQ(report->levels.at(123).MedianWin(), 4.5);
  // Only 7 and 123 may appear; the rope marker must not add a level.
  EXPECT_EQ(report->levels.size(), 2u);
  // Adverts logged without a placement are grouped under the empty string.
  EXPECT_EQ(report->adverts.at("").at("ads_reward_load"), 2);
  EXPECT_EQ(report->adverts.at("").at("ad_inter_fail"), 1);
  EXPECT_EQ(report->adverts.at("WinLevel").at("Interstitial_show"), 1);
  EXPECT_EQ(report->sessions, 1);

  const std::string text = report->Text();
  EXPECT_NE(text.find("    7       1        2     2       1            15.0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("WinLevel   Interstitial_show             1\n"), std::string::npos) << text;
}

// Bonus and pet levels log their outcome under the drawing counter (already the next level) and
// log no start: two bonus wins after level 3 must not read as three wins of level 4.
TEST_F(AnalyticsReportTest, BonusAndPetOutcomesAreCountedApartFromTheLevelTheyFollow) {
  {
    AnalyticsDb db(File());
    auto event = [&](const std::string& name, int level) {
      db.AppendEvent("analytics", name, {{"level", std::int64_t(level)}, {"time", 5.0}});
    };
    event("level_start", 3);
    db.AppendEvent("analytics", "level_start_003", {});
    event("level_win", 3);
    // The order matters: these three outcomes for level 4 arrive before any start of level 4,
    // which is what sets them apart from the win logged after its start.
    event("level_win", 4);   // a bonus level
    event("level_lose", 4);  // a pet level
    event("level_win", 4);
    event("level_start", 4);
    db.AppendEvent("analytics", "level_start_004", {});
    event("level_win", 4);
  }
  std::string error;
  auto report = AnalyticsReport::Read(File(), &error);
  ASSERT_TRUE(report) << error;
  const AnalyticsReport::Level& four = report->levels.at(4);
  // Counting by level number alone would give 3 wins and 1 loss here.
  EXPECT_EQ((std::vector<int>{four.starts, four.wins, four.losses}), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(report->levels.at(3).wins, 1);
  EXPECT_EQ(report->bonusWins, 2);
  EXPECT_EQ(report->bonusLosses, 1);
  EXPECT_NE(report->Text().find("bonus and pet levels: 2 wins, 1 losses"), std::string::npos) << report->Text();
}

TEST_F(AnalyticsReportTest, AMissingOrForeignFileIsAClearError) {
  std::string error;
  // The file has not been written yet, so this is the missing case; the same path then gets plain
  // text for the foreign case, which needs a different message.
  EXPECT_FALSE(AnalyticsReport::Read(File(), &error));
  EXPECT_NE(error.find("does not exist"), std::string::npos);
  testing::WriteAll(File(), "not a database at all, just some words");
  EXPECT_FALSE(AnalyticsReport::Read(File(), &error));
  EXPECT_NE(error.find("not an analytics database"), std::string::npos) << error;
}

}  // namespace
}  // namespace hh
