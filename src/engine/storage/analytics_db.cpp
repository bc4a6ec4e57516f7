/*
 * Keeps analytics events and user properties in an SQLite file without making the appending thread
 * wait for the disk. Entries are stamped and queued under mutex_; a writer thread takes the whole
 * queue at once, writes it in one transaction and moves the counters that release Flush. The
 * database handle and its statements are used on the writer thread only. A file that SQLite finds
 * broken is renamed and replaced by a fresh one, while a locked one leaves the entries queued for
 * another try. Destruction gives what is still queued one last attempt.
 */
#include "engine/storage/analytics_db.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>

#include "engine/base/log.h"
#include "engine/sdk/main_thread.h"
#include "engine/storage/aside_name.h"
#include "engine/storage/data_folder.h"

namespace hh {
namespace {

const std::string kTag = "Analytics: ";
constexpr size_t kBatchSize = 256;

// events.id is an alias of the rowid, which is what lets WriteBatch fetch it after an insert and
// Trim order by age. params.value has no declared type, so text, integers and doubles are stored
// as they were bound.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS sessions(id INTEGER PRIMARY KEY, started REAL NOT NULL, version TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS events(id INTEGER PRIMARY KEY, time REAL NOT NULL, session INTEGER NOT NULL,
                                  source TEXT NOT NULL, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS params(event INTEGER NOT NULL, position INTEGER NOT NULL, name TEXT NOT NULL, value,
                                  PRIMARY KEY(event, position)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS user_properties(name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL,
                                           time REAL NOT NULL, session INTEGER NOT NULL) WITHOUT ROWID;
)";

// Extended codes carry the primary one in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xFF is 11, SQLITE_CORRUPT.
bool IsBrokenCode(int rc) {
  const int primary = rc & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

double Now() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
  std::filesystem::path out = p;
  out += std::string(suffix);
  return out;
}

void BindText(sqlite3_stmt* s, int i, std::string_view text) {
  // A string_view need not end in a zero, so the length is passed; SQLITE_TRANSIENT makes SQLite
  // copy the bytes.
  sqlite3_bind_text(s, i, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

// One statement run to its end; the caller checks the code.
int RunOnce(sqlite3_stmt* s) {
  const int rc = sqlite3_step(s);
  // Without the reset the statement could not be bound for the next row. The code handed back is
  // the one from the step.
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  return rc;
}

}  // namespace

AnalyticsDb::AnalyticsDb(std::filesystem::path file) : AnalyticsDb(std::move(file), Limits{}) {}

// The thread starts inside the initialiser list and may run before the constructor body, so
// writer_ has to be declared after every member that Run uses.
AnalyticsDb::AnalyticsDb(std::filesystem::path file, Limits limits)
    : file_(std::move(file)), limits_(limits), writer_([this] { Run(); }) {}

AnalyticsDb::~AnalyticsDb() {
  // Raised before taking the mutex, so a writer napping in OnBusy gives up on its next try and the
  // join below is not held up by another program's lock.
  closing_ = true;
  {
    std::lock_guard lock(mutex_);
    // Changed under the mutex, so the writer cannot miss it between testing its wait condition and
    // going to sleep.
    stop_ = true;
  }
  wake_.notify_all();
  writer_.join();
  // The writer's own reports go through the main thread, which is going away: this one is said here.
  if (lostAtClose_ > 0)
    Debug::LogWarning(kTag + std::to_string(lostAtClose_) + " events of this session could not be written to " +
                      file_.string() + " (locked by another program?) and are dropped");
}

// The writer may wait on another program's lock for about a second, in short naps, while the
// game runs; once it closes, not at all.
int AnalyticsDb::OnBusy(void* self, int tries) {
  // Returning 0 makes the waiting SQLite call fail with SQLITE_BUSY; 100 naps of 10 ms make up the
  // second.
  if (static_cast<AnalyticsDb*>(self)->closing_ || tries >= 100) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return 1;
}

void AnalyticsDb::AppendEvent(std::string_view source, std::string_view name,
                              const sdk::AnalyticsParams& params) {
  // The time is taken here and not when the batch is written, so an event that waits in the queue
  // keeps the moment it happened.
  Push({Entry::Kind::Event, Now(), std::string(source), std::string(name), {}, params});
}

void AnalyticsDb::SetUserProperty(std::string_view name, std::string_view value) {
  Push({Entry::Kind::Property, Now(), {}, std::string(name), std::string(value), {}});
}

void AnalyticsDb::Push(Entry entry) {
  bool wake = false, report = false;
  {
    std::lock_guard lock(mutex_);
    // A full queue refuses the newcomer and keeps what it holds. The warning comes once, and is
    // armed again by the next batch that gets written.
    if (pending_.size() >= limits_.maxPending) {
      ++dropped_;
      report = !overflowReported_;
      overflowReported_ = true;
    } else {
      pending_.push_back(std::move(entry));
      ++appended_;
      // Equality, not >=, so the writer is notified once as the queue reaches the batch size and
      // not on each later push.
      wake = pending_.size() == kBatchSize;
    }
  }
  if (wake) wake_.notify_one();
  if (report)
    Debug::LogWarning(kTag + "the writer is behind by " + std::to_string(limits_.maxPending) +
                      " entries; new events are dropped until it catches up");
}

void AnalyticsDb::Flush() {
  std::unique_lock lock(mutex_);
  // Waits only for what was appended before the call: with appended_ at 500 and done_ at 300 it
  // returns once done_ reaches 500, whatever is pushed meanwhile. Discarded entries count as done
  // too, and a failed try that will be repeated also ends the wait, so returning does not prove
  // that everything is on disk.
  const std::uint64_t target = appended_;
  const std::uint64_t failures = failures_;
  flushWanted_ = true;
  wake_.notify_one();
  written_.wait(lock, [&] { return done_ >= target || failures_ != failures; });
  flushWanted_ = false;
}

// Counts properties as well as events, whether a full queue refused them or the writer had to
// discard them.
std::int64_t AnalyticsDb::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

void AnalyticsDb::Report(std::string message) {
  // The log and the trace belong to the game thread.
  sdk::MainThread::Post([message = std::move(message)] { Debug::LogWarning(message); });
}

void AnalyticsDb::Run() {
  // Opened at once, so the session begins when the game does.
  bool busy = false;
  Open(&busy);
  std::vector<Entry> batch;
  std::unique_lock lock(mutex_);
  while (true) {
    // A timeout also ends the wait, so a small queue is written after batchDelay without any
    // notification.
    wake_.wait_for(lock, limits_.batchDelay, [&] {
      return stop_ || (flushWanted_ && !pending_.empty()) || pending_.size() >= kBatchSize;
    });
    if (pending_.empty()) {
      if (stop_) break;
      continue;
    }
    batch.clear();
    batch.swap(pending_);
    // Read under the same lock as the swap, so a final batch is known to be final for all the
    // decisions below.
    const bool last = stop_;
    // Disk work happens unlocked; Push can go on filling the emptied queue meanwhile.
    lock.unlock();

    std::string why;
    busy = false;
    if (!db_) Open(&busy);
    const bool ok = db_ && WriteBatch(batch, &why);
    // Another try makes sense when the file was merely locked at opening (busy), or when a
    // database is open although this write failed. Otherwise, and at closing, the batch is given
    // up.
    const bool retry = !ok && !last && (busy || db_);
    // failing_ limits the messages to one when a run of failures begins and one when it ends.
    if (!ok && retry && !failing_) {
      failing_ = true;
      Report(kTag + "cannot write " + file_.string() + " (" + (why.empty() ? "locked" : why) +
             "); events wait in memory");
    }
    if (ok && failing_) {
      failing_ = false;
      Report(kTag + file_.string() + " is written again");
    }

    lock.lock();
    if (ok) {
      // done_ grows by written and discarded entries alike, so appended_ - done_ is what still
      // waits. Flush relies on this.
      done_ += batch.size();
      overflowReported_ = false;
    } else if (!retry) {
      // No file to write to, or no later try: these are gone.
      done_ += batch.size();
      dropped_ += std::int64_t(batch.size());
      if (last) lostAtClose_ += std::int64_t(std::count_if(batch.begin(), batch.end(), [](const Entry& e) {
                  return e.kind == Entry::Kind::Event;
                }));
    } else {
      // Kept for the next try ahead of what came since; when the queue is full, the oldest go.
      const size_t room = limits_.maxPending > pending_.size() ? limits_.maxPending - pending_.size() : 0;
      // With maxPending 1000, 900 entries queued during the write and a batch of 256, room is 100:
      // the newest 100 of the batch go back in front and the oldest 156 are lost.
      const size_t keep = std::min(room, batch.size());
      const size_t lost = batch.size() - keep;
      pending_.insert(pending_.begin(), std::make_move_iterator(batch.end() - long(keep)),
                      std::make_move_iterator(batch.end()));
      done_ += lost;
      dropped_ += std::int64_t(lost);
      ++failures_;
    }
    written_.notify_all();
    // A final batch is never put back, so the queue is empty here unless something was pushed
    // during the write.
    if (last && pending_.empty()) break;
    // A file that fails at once must not turn the writer into a spinning loop.
    if (!ok && retry)
      wake_.wait_for(lock, std::max(limits_.batchDelay, std::chrono::milliseconds(100)),
                     [&] { return stop_; });
  }
  lock.unlock();
  Close();
}

// A broken file is moved away and opening is tried once more. A locked file is not reported here,
// since Run does that when entries have to wait; other failures are reported once per object.
// `busy` must not be null.
bool AnalyticsDb::Open(bool* busy) {
  std::string why;
  bool broken = false;
  if (TryOpen(&why, &broken, busy)) return true;
  if (broken) {
    SetAside();
    if (TryOpen(&why, &broken, busy)) return true;
  }
  if (!*busy && !openReported_) {
    openReported_ = true;
    Report(kTag + "cannot open " + file_.string() + " (" + why + "); events are not kept until it opens");
  }
  return false;
}

bool AnalyticsDb::TryOpen(std::string* why, bool* broken, bool* busy) {
  // The message is read before Close, because it belongs to the connection. Closing on each
  // failure keeps the rule that a non-null db_ after TryOpen has its schema, session and
  // statements ready.
  auto fail = [&](int rc) {
    *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    *broken = IsBrokenCode(rc);
    *busy = (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED;
    Close();
    return false;
  };
  int rc = sqlite3_open_v2(file_.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  // The writer may wait on another program's lock; the game never does.
  sqlite3_busy_handler(db_, &AnalyticsDb::OnBusy, this);
  // Opening alone does not read the file, so one that is not a database is first noticed from here
  // on.
  rc = sqlite3_exec(db_,
                    DataFolder::Synced(file_) ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                                              : "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL;",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);

  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(check);
  const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
  // Compared before the finalize below, which frees the text that verdict points to.
  const bool healthy = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
  sqlite3_finalize(check);
  // The check itself ran, so rc holds no error; a bad verdict is passed on as SQLITE_CORRUPT to
  // make Open set the file aside.
  if (rc == SQLITE_ROW && !healthy) return fail(SQLITE_CORRUPT);
  if (rc != SQLITE_ROW) return fail(rc);

  rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);

  sqlite3_stmt* count = nullptr;
  rc = sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM events", -1, &count, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(count);
  // Counted once per opening; WriteBatch and Trim keep rows_ up to date afterwards, so no batch
  // needs to scan the table.
  rows_ = rc == SQLITE_ROW ? sqlite3_column_int64(count, 0) : 0;
  sqlite3_finalize(count);
  if (rc != SQLITE_ROW) return fail(rc);

  sqlite3_stmt* session = nullptr;
  rc =
      sqlite3_prepare_v2(db_, "INSERT INTO sessions(started, version) VALUES(?1, ?2)", -1, &session, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_bind_double(session, 1, Now());
  sqlite3_bind_text(session, 2, HH_VERSION, -1, SQLITE_STATIC);
  rc = sqlite3_step(session);
  sqlite3_finalize(session);
  if (rc != SQLITE_DONE) return fail(rc);
  // Later events and properties carry this id. Entries that waited through a reopening get the new
  // session's id, since it is bound at writing time.
  session_ = sqlite3_last_insert_rowid(db_);

  auto prepare = [&](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
  };
  if ((rc = prepare("INSERT INTO events(time, session, source, name) VALUES(?1, ?2, ?3, ?4)",
                    &insertEvent_)) ||
      (rc = prepare("INSERT INTO params(event, position, name, value) VALUES(?1, ?2, ?3, ?4)",
                    &insertParam_)) ||
      (rc = prepare("INSERT INTO user_properties(name, value, time, session) VALUES(?1, ?2, ?3, ?4) "
                    "ON CONFLICT(name) DO UPDATE SET value = excluded.value, time = excluded.time, "
                    "session = excluded.session",
                    &upsertProperty_)))
    return fail(rc);
  return true;
}

// The database must be closed before this is called. When the rename fails the file stays in
// place, and the next opening meets it again.
void AnalyticsDb::SetAside() {
  std::error_code ec;
  const std::filesystem::path aside = AsideName(file_, ".broken");
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    Report(kTag + "cannot move " + file_.string() + " aside: " + ec.message());
    return;
  }
  // The log belongs to the broken file; beside a fresh one it would be misread.
  std::filesystem::rename(WithSuffix(file_, "-wal"), WithSuffix(aside, "-wal"), ec);
  std::filesystem::remove(WithSuffix(file_, "-shm"), ec);
  Report(kTag + file_.string() + " was not a readable analytics database; it is kept as " + aside.string() +
         " and a fresh one starts");
}

// The batch is committed whole or not at all, so after a failure Run can queue it again without
// writing any event twice.
bool AnalyticsDb::WriteBatch(const std::vector<Entry>& batch, std::string* why) {
  auto fail = [&](int rc) {
    *why = sqlite3_errmsg(db_);
    // Runs after the message was copied, since a further call on the connection would replace it.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (IsBrokenCode(rc)) {
      // Broken under our feet: start a fresh file; the batch goes there on the next try.
      Close();
      SetAside();
      bool busy = false;
      Open(&busy);
    }
    return false;
  };
  // IMMEDIATE takes the write lock now, so a file locked by another writer is noticed before any
  // row is inserted.
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  std::int64_t events = 0;
  for (const Entry& e : batch) {
    if (e.kind == Entry::Kind::Property) {
      // Entries are applied in queue order, so the last value wins: setting a property to 1 and
      // then to 2 leaves a single row holding 2.
      BindText(upsertProperty_, 1, e.name);
      BindText(upsertProperty_, 2, e.value);
      sqlite3_bind_double(upsertProperty_, 3, e.time);
      sqlite3_bind_int64(upsertProperty_, 4, session_);
      if ((rc = RunOnce(upsertProperty_)) != SQLITE_DONE) return fail(rc);
      continue;
    }
    sqlite3_bind_double(insertEvent_, 1, e.time);
    sqlite3_bind_int64(insertEvent_, 2, session_);
    BindText(insertEvent_, 3, e.source);
    BindText(insertEvent_, 4, e.name);
    if ((rc = RunOnce(insertEvent_)) != SQLITE_DONE) return fail(rc);
    ++events;
    // Inserts into params do not disturb this value, as that table has no rowid.
    const sqlite3_int64 id = sqlite3_last_insert_rowid(db_);
    for (size_t i = 0; i < e.params.size(); ++i) {
      const sdk::AnalyticsParam& p = e.params[i];
      sqlite3_bind_int64(insertParam_, 1, id);
      // The index is part of the key, so it keeps the order of the parameters and allows two with
      // the same name.
      sqlite3_bind_int64(insertParam_, 2, sqlite3_int64(i));
      BindText(insertParam_, 3, p.name);
      if (const auto* s = std::get_if<std::string>(&p.value))
        BindText(insertParam_, 4, *s);
      else if (const auto* n = std::get_if<std::int64_t>(&p.value))
        sqlite3_bind_int64(insertParam_, 4, *n);
      else
        sqlite3_bind_double(insertParam_, 4, std::get<double>(p.value));
      if ((rc = RunOnce(insertParam_)) != SQLITE_DONE) return fail(rc);
    }
  }
  rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  // Added only after the commit, so a batch that was rolled back is not counted.
  rows_ += events;
  if (rows_ > limits_.maxEvents) Trim();
  return true;
}

// Runs after the batch is committed, so a failure here loses nothing: rows_ stays above the limit
// and the next written batch tries again.
void AnalyticsDb::Trim() {
  sqlite3_stmt* cut = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT id FROM events ORDER BY id DESC LIMIT 1 OFFSET ?1", -1, &cut, nullptr))
    return;
  // With keepEvents 3 and ids 1 to 5, skipping 2 from the newest lands on id 3; 1 and 2 are
  // deleted with their parameters, and 3, 4 and 5 stay.
  sqlite3_bind_int64(cut, 1, limits_.keepEvents - 1);
  const sqlite3_int64 oldestKept = sqlite3_step(cut) == SQLITE_ROW ? sqlite3_column_int64(cut, 0) : 0;
  sqlite3_finalize(cut);
  if (oldestKept == 0) return;
  const std::string id = std::to_string(oldestKept);
  const std::string sql = "BEGIN IMMEDIATE; DELETE FROM params WHERE event < " + id +
                          "; DELETE FROM events WHERE id < " + id + "; COMMIT;";
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
    rows_ = limits_.keepEvents;
  } else {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

// May be called on a half-opened or already closed database: finalizing a null statement does
// nothing, and the pointers are cleared for the next opening.
void AnalyticsDb::Close() {
  for (sqlite3_stmt** s : {&insertEvent_, &insertParam_, &upsertProperty_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace hh
