// A first start and a won level, through the headless game: what analytics hears, in order,
// in the trace and in analytics.db.
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "support/run_game.h"

namespace hh::test {
namespace {

using nlohmann::json;

// One JSON command per line. Each "until" has its own timeout, so a menu or level that never comes
// does not hold the test up for good. The text ends in a newline so that a test can append further
// commands.
const std::string kFirstStartAndWin = R"({"until": {"menu": "PopupGDPR"}, "timeout": 3}
{"tap": "PopupGDPR/btnAgree"}
{"until": {"type": "menu", "name": "MainMenu", "op": "show"}, "timeout": 12}
{"wait": 0.5}
{"tap": "MainMenu/PlayBtn"}
{"until": {"type": "level", "op": "load"}, "timeout": 3}
{"wait": 1.5}
{"solve": true}
{"until": {"type": "menu", "name": "WinMenu", "op": "show"}, "timeout": 8}
{"wait": 1}
)";

// "name" or "name=value" for every analytics and user property record, in trace order.
std::vector<std::string> Heard(const GameRun& run) {
  std::vector<std::string> out;
  for (const json& r : run.trace) {
    const std::string type = r.value("type", "");
    if (type == "analytics") out.push_back(r["name"]);
    if (type == "user_property")
      out.push_back(r["name"].get<std::string>() + "=" + r["value"].get<std::string>());
  }
  return out;
}

// Returns the first column of each row as text. If the file cannot be opened or the statement does
// not compile, the result is empty, which shows up as a failed comparison in the caller.
std::vector<std::string> Column(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> out;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK)
      while (sqlite3_step(s) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    // Finalizing a null statement does nothing, so this also serves the failed prepare. The handle
    // is closed even after a failed open, as SQLite requires.
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return out;
}

TEST(AnalyticsFlowTest, AFirstStartAndAWonLevelAreHeardInOrderAndKept) {
  TempDir data;
  GameRun run = RunHeadless(kFirstStartAndWin, {"--data-dir", data.path()});
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;

  // The full list in order, so an extra or repeated event fails too. HH_VERSION is a string
  // literal that the compiler joins to the text before it.
  const std::vector<std::string> expected = {"app_open",     "level_reach=0",   "app_version=" HH_VERSION,
                                             "level_start",  "level_start_001", "level_win",
                                             "level_reach=1"};
  EXPECT_EQ(Heard(run), expected);
  const json start = run.Find({{"type", "analytics"}, {"name", "level_start"}}).at(0);
  EXPECT_EQ(start["params"], json({{"level", 1}, {"current_gold", 0}}));
  const json win = run.Find({{"type", "analytics"}, {"name", "level_win"}}).at(0);
  EXPECT_EQ(win["params"]["level"], 1);
  // The script waits 1.5 seconds between the loading of the level and the solve, so a time of one
  // second or less would mean that the clock started late.
  EXPECT_GT(win["params"]["time"].get<double>(), 1.0);

  const std::string file = data.path() + "/analytics.db";
  EXPECT_EQ(Column(file, "SELECT name FROM events WHERE source = 'analytics' ORDER BY id"),
            (std::vector<std::string>{"app_open", "level_start", "level_start_001", "level_win"}));
  // The table keeps one row per property with its latest value: the trace heard level_reach twice,
  // as 0 and then 1, but only the 1 remains.
  EXPECT_EQ(Column(file, "SELECT name || '=' || value FROM user_properties ORDER BY name"),
            (std::vector<std::string>{"app_version=" HH_VERSION, "level_reach=1"}));
  // typeof shows that the numbers were stored as integers and not as text, and the order by
  // position keeps the parameters as they were passed.
  EXPECT_EQ(Column(file,
                   "SELECT p.name || '=' || p.value || ':' || typeof(p.value) FROM params p JOIN events e "
                   "ON p.event = e.id WHERE e.name = 'level_start' ORDER BY p.position"),
            (std::vector<std::string>{"level=1:integer", "current_gold=0:integer"}));
}

TEST(AnalyticsFlowTest, TheReportSumsUpARecordedSession) {
  TempDir data;
  // Plays the same win, then replays the level and waits for the retry event, so that the session
  // is recorded before the game ends.
  ASSERT_EQ(RunHeadless(kFirstStartAndWin + R"({"tap": "WinMenu/ReplayBtn"}
{"until": {"type": "analytics", "name": "level_retry_001"}, "timeout": 4}
)",
                        {"--data-dir", data.path()})
                .exitCode,
            0);
  const std::string out = data.path() + "/report.txt";
  // The paths are quoted for the shell, and error output goes to the same file, so a failed check
  // prints it as well.
  const std::string cmd = std::string("'") + HH_BINARY + "' --analytics-report --data-dir '" + data.path() +
                          "' > '" + out + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(out);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(text.find("1 sessions, "), std::string::npos) << text;
  // The replay counts as a retry and not as a second start, hence 1 under both. The median is left
  // out of the match because it depends on how long the run took.
  EXPECT_NE(
      text.find("level  starts  retries  wins  losses  median win (s)\n    1       1        1     1       0"),
      std::string::npos)
      << text;

  // A folder without recorded data must end in a failing exit code, so a script can tell it from
  // an empty report.
  const std::string none = "'" + std::string(HH_BINARY) + "' --analytics-report --data-dir '" + data.path() +
                           "/nowhere' > /dev/null 2>&1";
  EXPECT_NE(std::system(none.c_str()), 0);
}

}  // namespace
}  // namespace hh::test
