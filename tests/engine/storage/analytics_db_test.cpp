/*
 * Checks that AnalyticsDb keeps events, their parameters and user properties in a SQLite file, and
 * that trouble with that file costs the caller neither a long wait nor a flood of warnings. A test
 * appends events, flushes or destroys the AnalyticsDb, then opens the same path through Reader, a
 * separate SQLite connection, and compares rows. Warnings are read from the fixture's recorder,
 * and several tests call sdk::MainThread::RunPending before they count them. The lock tests hold
 * the file from a second connection on the test's own thread.
 */
#include "engine/storage/analytics_db.h"

#include <sqlite3.h>

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/sdk/main_thread.h"
#include "support/storage_fixture.h"

namespace hh {
namespace {

using nlohmann::json;

// Reads the file back with a connection of its own, as a game maker's tool would.
class Reader {
 public:
  explicit Reader(const std::filesystem::path& file) {
    // Opened read-only, so a missing file is an error here and is not created by the act of
    // looking.
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
  }
  ~Reader() { sqlite3_close(db_); }
  // Every row of a query, each column as JSON keeping SQLite's own type.
  std::vector<json> Rows(const std::string& sql) {
    std::vector<json> out;
    sqlite3_stmt* s = nullptr;
    // If the SQL does not compile, s stays null, sqlite3_step reports misuse and the loop ends at
    // once: the test fails here and the caller gets no rows.
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    while (sqlite3_step(s) == SQLITE_ROW) {
      json row = json::array();
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        switch (sqlite3_column_type(s, i)) {
          case SQLITE_INTEGER:
            row.push_back(sqlite3_column_int64(s, i));
            break;
          case SQLITE_FLOAT:
            row.push_back(sqlite3_column_double(s, i));
            break;
          case SQLITE_NULL:
            row.push_back(nullptr);
            break;
          default:
            // Text is copied by its byte count, not up to a terminator, so a string with a NUL
            // inside comes back whole.
            row.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_blob(s, i)),
                                      size_t(sqlite3_column_bytes(s, i))));
        }
      }
      out.push_back(row);
    }
    sqlite3_finalize(s);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Members are destroyed in reverse order, the recorder first and the engine last. An AnalyticsDb
// belongs in the test body, where it closes while all three are still alive.
class AnalyticsDbTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return folder / AnalyticsDb::kFileName; }
  Engine engine;
  testing::TempDataFolder folder;
  testing::TraceRecorder recorder;
};

TEST_F(AnalyticsDbTest, EventsAndTheirTypedParametersAreStoredExactlyAsGiven) {
  // The NUL is joined on with an explicit length because a plain literal would end at it. The text
  // after it shows whether names and values are stored in full.
  const std::string odd = std::string("quote \" and ' and \\ and ;DROP TABLE events;--\xff\xfe", 40) +
                          std::string(1, '\0') + "after nul";
  {
    AnalyticsDb db(File());
    db.AppendEvent("analytics", "level_start",
                   {{"level", std::int64_t(7)}, {"current_gold", std::int64_t(0)}});
    db.AppendEvent("analytics", odd, {{odd, odd}, {"time", 2.5}});
    db.SetUserProperty("level_reach", "0");
    // The second call must replace the first: one row with "6" is expected, not one row per call.
    db.SetUserProperty("level_reach", "6");
    db.Flush();
  }
  Reader r(File());
  EXPECT_EQ(r.Rows("SELECT session, source, name FROM events ORDER BY id"),
            (std::vector<json>{{1, "analytics", "level_start"}, {1, "analytics", odd}}));
  // Positions restart at 0 for each event and follow the order the parameters were given in, so
  // level is 0 and current_gold is 1.
  EXPECT_EQ(r.Rows("SELECT event, position, name, value FROM params ORDER BY event, position"),
            (std::vector<json>{
                {1, 0, "level", 7}, {1, 1, "current_gold", 0}, {2, 0, odd, odd}, {2, 1, "time", 2.5}}));
  EXPECT_EQ(r.Rows("SELECT name, value, session FROM user_properties"),
            (std::vector<json>{{"level_reach", "6", 1}}));
}

TEST_F(AnalyticsDbTest, EachOpeningIsANewSessionAndOldRowsStay) {
  for (int run = 0; run < 3; ++run) {
    AnalyticsDb db(File());
    // Nothing is flushed here, so the row exists only if destroying the AnalyticsDb writes what is
    // still queued.
    db.AppendEvent("analytics", "app_open", {});
  }
  Reader r(File());
  EXPECT_EQ(r.Rows("SELECT session FROM events ORDER BY id"), (std::vector<json>{{1}, {2}, {3}}));
}

TEST_F(AnalyticsDbTest, PastTheLimitTheOldestEventsAndTheirParametersGo) {
  AnalyticsDb::Limits limits;
  limits.maxEvents = 50;
  limits.keepEvents = 40;
  {
    AnalyticsDb db(File(), limits);
    for (int i = 0; i < 120; ++i) {
      db.AppendEvent("analytics", "e", {{"i", std::int64_t(i)}});
      if (i % 10 == 9) db.Flush();
    }
  }
  Reader r(File());
  const auto count = r.Rows("SELECT COUNT(*), MIN(value), MAX(value) FROM params").at(0);
  // How many events remain depends on when the last trim ran, so anything from keepEvents to
  // maxEvents is accepted. The highest value, 119, shows that the newest event survived.
  EXPECT_LE(count[0].get<int>(), 50);
  EXPECT_GE(count[0].get<int>(), 40);
  EXPECT_EQ(count[2], 119);
  // Each event has exactly one parameter, so equal counts mean that trimmed events left no
  // parameters behind.
  EXPECT_EQ(r.Rows("SELECT COUNT(*) FROM events").at(0)[0], count[0]);
}

TEST_F(AnalyticsDbTest, AFileThatIsNotADatabaseIsSetAsideAndAFreshOneKeepsTheEvents) {
  testing::WriteAll(File(), std::string(8192, 'x'));
  {
    AnalyticsDb db(File());
    db.AppendEvent("analytics", "app_open", {});
    db.Flush();
  }
  sdk::MainThread::RunPending();
  EXPECT_EQ(testing::ReadAll(folder / "analytics.db.broken"), std::string(8192, 'x'));
  EXPECT_EQ(Reader(File()).Rows("SELECT name FROM events"), (std::vector<json>{{"app_open"}}));
  ASSERT_EQ(recorder.Logs("warning").size(), 1u);
  EXPECT_NE(recorder.Logs("warning")[0].find("analytics.db.broken"), std::string::npos);
}

TEST_F(AnalyticsDbTest, ALockedFileNeverHoldsTheGameAndGetsTheEventsOnceFree) {
  sqlite3* other = nullptr;
  {
    AnalyticsDb(File()).Flush();  // the file exists, with its tables
  }
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  AnalyticsDb::Limits limits;
  limits.batchDelay = std::chrono::milliseconds(20);
  AnalyticsDb db(File(), limits);
  const auto start = std::chrono::steady_clock::now();
  // The lock is released further down on this same thread, so an append that waited for it could
  // not succeed in the meantime. All 100 together must stay under 50 ms.
  for (int i = 0; i < 100; ++i) db.AppendEvent("analytics", "while_locked", {});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  db.Flush();  // gives up after a failed try instead of waiting for the lock
  sdk::MainThread::RunPending();
  EXPECT_EQ(recorder.Logs("warning").size(), 1u);

  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  db.AppendEvent("analytics", "after", {});
  // The 100 queued events and the one after make 101. A single flush may not be enough, so up to
  // 50 are tried, each after a fresh look at the file; the checks below then decide.
  for (int i = 0; i < 50 && Reader(File()).Rows("SELECT COUNT(*) FROM events").at(0)[0] != 101; ++i)
    db.Flush();
  EXPECT_EQ(Reader(File()).Rows("SELECT COUNT(*) FROM events").at(0)[0], 101);
  EXPECT_EQ(db.dropped(), 0);
}

TEST_F(AnalyticsDbTest, ClosingWhileAnotherProgramHoldsTheLockNeverWaitsAndSaysWhatWasLost) {
  {
    AnalyticsDb(File()).Flush();
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Held by pointer so that reset() runs the destructor at a chosen moment and the clock measures
  // closing alone.
  auto db = std::make_unique<AnalyticsDb>(File());
  for (int i = 0; i < 7; ++i) db->AppendEvent("analytics", "while_locked", {});
  db->SetUserProperty("level_reach", "3");
  const auto start = std::chrono::steady_clock::now();
  db.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100))
      << "closing waited for the other program's lock";
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  const auto warnings = recorder.Logs("warning");
  ASSERT_FALSE(warnings.empty());
  // Earlier warnings about the lock may come first, so only the last one has to name the 7 lost
  // events.
  EXPECT_NE(warnings.back().find("7 events"), std::string::npos) << warnings.back();
}

TEST_F(AnalyticsDbTest, AFolderThatCannotHoldTheFileDropsEventsWithOneLine) {
  {
    // Two folder levels are missing, so SQLite cannot create the file. Each of the three rounds
    // loses its one event, yet only one warning may result.
    AnalyticsDb db(folder / "missing" / "deeper" / AnalyticsDb::kFileName);
    for (int i = 0; i < 3; ++i) {
      db.AppendEvent("analytics", "lost", {});
      db.Flush();
    }
    EXPECT_EQ(db.dropped(), 3);
  }
  sdk::MainThread::RunPending();
  EXPECT_EQ(recorder.Logs("warning").size(), 1u) << ::testing::PrintToString(recorder.Logs("warning"));
}

}  // namespace
}  // namespace hh
