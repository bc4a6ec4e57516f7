/*
 * Runs the built game as a child process with --analytics-report and checks its exit code, the
 * funnel it prints and its error lines. The tests first fill a temporary folder with small
 * analytics databases, or with text that is no database, and Report() then returns both output
 * streams separately. One test mixes good and broken files, the other leaves nothing usable.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/analytics_db.h"
#include "support/run_game.h"
#include "support/storage_fixture.h"

namespace hh::platform {
namespace {

namespace fs = std::filesystem;

struct Output {
  int code = -1;
  std::string out, err;
  // The game's own lines on stderr (a sanitizer build may add its summary after them).
  int Lines() const {
    int n = 0;
    // The search resumes one character past the last hit, so each prefix is counted once and the
    // loop moves on.
    for (size_t at = err.find("hurryhome:"); at != std::string::npos; at = err.find("hurryhome:", at + 1)) ++n;
    return n;
  }
};

Output Report(const std::string& args, const fs::path& scratch) {
  // popen gives a single pipe, which carries stdout, so stderr goes through a file. args is pasted
  // in as it stands, and callers quote their own paths.
  const fs::path errFile = scratch / "stderr.txt";
  const std::string cmd = std::string("'") + HH_BINARY + "' --analytics-report " + args + " 2> '" +
                          errFile.string() + "'";
  Output o;
  FILE* pipe = popen(cmd.c_str(), "r");
  std::array<char, 4096> buffer{};
  // Reads until fread returns 0, so the child can't be held up by a full pipe when pclose waits
  // for it.
  for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) o.out.append(buffer.data(), n);
  o.code = WEXITSTATUS(pclose(pipe));
  // Read only after pclose, when the child has ended and its error text is complete.
  std::ifstream in(errFile);
  o.err.assign(std::istreambuf_iterator<char>(in), {});
  return o;
}

void OnePlayer(const fs::path& file, int level, bool won) {
  fs::create_directories(file.parent_path());
  // The database object ends with this function, before the game is started on the file.
  AnalyticsDb db(file);
  db.AppendEvent("analytics", "level_start", {{"level", std::int64_t(level)}});
  db.AppendEvent("analytics", "level_start_00" + std::to_string(level), {});
  db.AppendEvent("analytics", won ? "level_win" : "level_lose", {{"level", std::int64_t(level)}, {"time", 8.0}});
}

// Testers' files gathered in one folder, plus a second folder named on its own: one funnel, the
// broken file named once and skipped.
TEST(AnalyticsReportCommandTest, ManyPlayersFilesMakeOneFunnelAndABrokenOneIsSkipped) {
  test::TempDir dir;
  const fs::path root = dir.path();
  std::error_code ec;
  OnePlayer(root / "testers" / "ann" / "analytics.db", 1, true);
  // This file lies directly in the folder and only ends in the usual name, so the search must
  // accept more than one layout.
  OnePlayer(root / "testers" / "bob-analytics.db", 1, false);
  fs::create_directories(root / "testers" / "cid");
  testing::WriteAll(root / "testers" / "cid" / "analytics.db", "not a database");
  OnePlayer(root / "mine" / "analytics.db", 1, true);
  const Output o = Report("--data-dir '" + (root / "testers").string() + "' --data-dir '" +
                              (root / "mine").string() + "' --png '" + (root / "f.png").string() + "' --html '" +
                              (root / "f.html").string() + "'",
                          root);
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.out.find("3 players' files"), std::string::npos) << o.out;
  // Level 1 over the three readable files: three starts, two wins and one loss.
  EXPECT_NE(o.out.find("    1       3        0     2       1"), std::string::npos) << o.out;
  EXPECT_EQ(o.Lines(), 1) << o.err;
  EXPECT_NE(o.err.find("skipped " + (root / "testers" / "cid" / "analytics.db").string()), std::string::npos)
      << o.err;
  EXPECT_GT(fs::file_size(root / "f.png", ec), 1000u);
  EXPECT_GT(fs::file_size(root / "f.html", ec), 1000u);
}

TEST(AnalyticsReportCommandTest, AnEmptyOrBrokenSetIsOneClearLine) {
  test::TempDir dir;
  const fs::path root = dir.path();
  fs::create_directories(root / "empty");
  fs::create_directories(root / "broken");
  testing::WriteAll(root / "broken" / "analytics.db", "garbage garbage garbage");
  for (const char* folder : {"empty", "broken"}) {
    const Output o = Report("--data-dir '" + (root / folder).string() + "'", root);
    EXPECT_EQ(o.code, 1) << folder;
    EXPECT_EQ(o.out, "") << folder;
    // The broken folder must not add a line of its own for the skipped file: both folders give a
    // single line and nothing on stdout.
    EXPECT_EQ(o.Lines(), 1) << folder << ": " << o.err;
    EXPECT_NE(o.err.find("no analytics to report"), std::string::npos) << o.err;
  }
}

}  // namespace
}  // namespace hh::platform
