/*
 * Holds the report's charts to the same figures as its text. The fixture writes two small event
 * databases, reads each back as a report and merges them. One test walks the printed text row by
 * row beside the figures; the other writes the PNG and HTML files and looks into their bytes. Both
 * start from the same two players, so the expected numbers can be worked out from the events
 * written in the fixture.
 */
#include "engine/render/report_charts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/storage/analytics_db.h"
#include "support/storage_fixture.h"

namespace hh {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the image's bytes as they are. A file that cannot be opened reads as an empty
// string.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ReportChartsTest : public ::testing::Test {
 protected:
  // Two players: both reach level 1, one gives up at 2; a hostile placement name on the way.
  AnalyticsReport TwoPlayers() {
    // One try at a level: a start event, a second one with the level in its name (level 2 gives
    // level_start_002), then the outcomes in the order given, each with its time.
    auto play = [](AnalyticsDb& db, int level, std::initializer_list<std::pair<const char*, double>> outcomes) {
      db.AppendEvent("analytics", "level_start", {{"level", std::int64_t(level)}});
      db.AppendEvent("analytics", "level_start_00" + std::to_string(level), {});
      for (const auto& [name, time] : outcomes)
        db.AppendEvent("analytics", name, {{"level", std::int64_t(level)}, {"time", time}});
    };
    {
      // The inner block closes the database before it is read back below.
      AnalyticsDb db(folder / "a.db");
      play(db, 1, {{"level_win", 6}});
      play(db, 2, {{"level_lose", 3}});
      db.AppendEvent("analytics", "Interstitial_show", {{"placement", "WinLevel"}});
      db.AppendEvent("analytics", "ads_reward_show", {{"placement", "<b>Hint&</b>"}});
    }
    {
      AnalyticsDb db(folder / "b.db");
      play(db, 1, {{"level_win", 10}});
      play(db, 2, {{"level_win", 20}});
      // One start but two wins, which is how the bonus win comes to be counted.
      play(db, 3, {{"level_win", 9}, {"level_win", 4}});  // the second is a bonus level's
      db.AppendEvent("analytics", "Interstitial_show", {{"placement", "WinLevel"}});
    }
    std::string error;
    auto report = AnalyticsReport::Read(folder / "a.db", &error);
    auto other = AnalyticsReport::Read(folder / "b.db", &error);
    EXPECT_TRUE(report && other) << error;
    // Both files end up in one report: levels 1 and 2 are started twice, level 3 once.
    report->Merge(*other);
    return *report;
  }
  testing::TempDataFolder folder;
};

// Every bar and figure of the charts is the text report's figure for the same files.
TEST_F(ReportChartsTest, TheChartsShowWhatTheTextReportSays) {
  const AnalyticsReport report = TwoPlayers();
  const ReportFigures figures = ReportFigures::Of(report);
  std::istringstream text(report.Text());
  std::string line;
  size_t level = 0, advert = 0;
  bool inAdverts = false;
  while (std::getline(text, line)) {
    // The text has two tables, and the line that begins with "placement" heads the second, so all
    // rows after it are read as adverts.
    if (line.starts_with("placement")) inAdverts = true;
    std::istringstream row(line);
    if (!inAdverts) {
      int n, starts, retries, wins, losses;
      std::string median;
      // Only rows of five whole numbers and a word are levels; headings and blank lines fail to
      // parse and are passed over.
      if (!(row >> n >> starts >> retries >> wins >> losses >> median)) continue;
      ASSERT_LT(level, figures.levels.size());
      // The index moves on with every level row, so the figures must be in the same order as the
      // text.
      const ReportFigures::Level& bar = figures.levels[level++];
      EXPECT_EQ(bar.level, n);
      EXPECT_EQ(bar.reached, starts) << n;
      EXPECT_EQ(bar.wins, wins) << n;
      EXPECT_EQ(bar.losses, losses) << n;
      // A dash stands for a level nobody won, where the figure must be empty and not zero.
      if (median == "-")
        EXPECT_FALSE(bar.medianWin) << n;
      else
        EXPECT_NEAR(bar.medianWin.value_or(-1), std::stod(median), 0.05) << n;
    } else if (!line.starts_with("placement") && !line.empty()) {
      std::string placement, event;
      int count;
      // Reading by words works because the placement names used here hold no spaces, the one with
      // markup included.
      ASSERT_TRUE(row >> placement >> event >> count) << line;
      ASSERT_LT(advert, figures.adverts.size());
      EXPECT_EQ(figures.adverts[advert].placement, placement);
      EXPECT_EQ(figures.adverts[advert].event, event);
      EXPECT_EQ(figures.adverts[advert++].count, count);
    }
  }
  // Catches figures the text has no row for; the loop alone would only catch the reverse.
  EXPECT_EQ(level, figures.levels.size());
  EXPECT_EQ(advert, figures.adverts.size());
  // The drop: two players reach level 2, one reaches level 3.
  ASSERT_EQ(figures.levels.size(), 3u);
  // Reached counts are 2, 2 and 1. The first level has nothing before it to drop from; level 3
  // loses 1 of 2 players, a share of 0.5.
  EXPECT_FALSE(figures.levels[0].dropShare);
  EXPECT_EQ(figures.levels[1].drop, 0);
  EXPECT_EQ(figures.levels[2].drop, 1);
  EXPECT_DOUBLE_EQ(figures.levels[2].dropShare.value_or(0), 0.5);
  EXPECT_EQ(figures.bonusWins, 1);
  EXPECT_EQ(figures.files, 2);
}

TEST_F(ReportChartsTest, APictureAndAPageThatNeedsNothingBesideIt) {
  const ReportFigures figures = ReportFigures::Of(TwoPlayers());
  // The writers return their error as text, so an empty string means success.
  ASSERT_EQ(WriteReportPng(figures, (folder / "f.png").string()), "");
  // A PNG begins with one byte that is not text, then these three letters.
  EXPECT_EQ(Bytes(folder / "f.png").substr(1, 3), "PNG");
  ASSERT_EQ(WriteReportHtml(figures, (folder / "f.html").string()), "");
  const std::string html = Bytes(folder / "f.html");
  // iVBOR is how the first bytes of a PNG look in base64, so the picture is inside the page
  // itself.
  EXPECT_NE(html.find("src=\"data:image/png;base64,iVBOR"), std::string::npos);
  EXPECT_EQ(html.find("src=\"http"), std::string::npos);
  EXPECT_NE(html.find("&lt;b&gt;Hint&amp;&lt;/b&gt;"), std::string::npos) << "a placement is text, not markup";
  EXPECT_EQ(html.find("<b>Hint"), std::string::npos);
  // An empty set still draws its frame and says so; a folder that is not there is one line.
  EXPECT_EQ(WriteReportPng(ReportFigures{}, (folder / "empty.png").string()), "");
  // The parent folders do not exist, so the write must fail with a message, not an exception.
  const std::string error = WriteReportPng(figures, (folder / "no" / "such" / "f.png").string());
  EXPECT_NE(error.find("cannot write"), std::string::npos);
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace hh
