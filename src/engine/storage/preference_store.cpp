/*
 * Keeps preferences in memory and writes each change through to a SQLite table. Opening loads the
 * table into values_, and from then on getters touch only memory. A set or delete changes values_
 * first and then the table; a key whose write failed goes into pending_, and a failed delete of
 * everything raises pendingDeleteAll_, both for Save to retry. With db_ null the store goes on
 * working from memory and saves nothing. Open sorts failures into broken, busy and unusable, which
 * decides whether the file is set aside, left alone or read through a copy.
 */
#include "engine/storage/preference_store.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>

#include "engine/base/log.h"
#include "engine/storage/aside_name.h"
#include "engine/storage/data_folder.h"
#include "engine/trace/trace.h"

namespace hh {
namespace {

const std::string kTag = "Preferences: ";

// As JSON quotes it: a key with a quote or a newline in it still reads as one token.
std::string Quoted(std::string_view key) {
  // Bytes that are not valid UTF-8 are replaced; the default handler would throw, out of what is
  // only a log line.
  return nlohmann::json(std::string(key)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// An extended code keeps its primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267 &
// 0xFF is 11, SQLITE_CORRUPT.
bool IsBrokenCode(int rc) {
  int primary = rc & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// A float as the shortest decimal that reads back to it, so traces show 0.1 and not
// 0.10000000149011612.
double TraceNumber(float v) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  if (ec != std::errc()) return v;
  double out = v;
  std::from_chars(buffer, end, out);
  return out;
}

// Adds to the file name itself, "preferences.db" to "preferences.db-wal", the name SQLite gives
// the log; operator/ would make a path below the file.
std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
  std::filesystem::path out = p;
  out += std::string(suffix);
  return out;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  Open();
}

// Closing retries nothing: keys still in pending_ go with the object, so a last try needs a Save
// first.
PreferenceStore::~PreferenceStore() {
  Close();
}

// Ends in one of three states: open with the values loaded, closed with values read from a copy,
// or closed and empty. In the last two db_ is null, so later sets stay in memory.
void PreferenceStore::Open() {
  std::string why;
  OpenResult result = TryOpen(&why);
  if (result == OpenResult::Broken && !Writable()) {
    // A broken file we cannot move aside is left as it is for the player.
    Debug::LogError(kTag + file_.string() + " is not a readable preference database (" + why + ") and " +
                    WriteProblem() + "; progress will not be saved this session");
    values_.clear();
    return;
  }
  // With the broken file gone, the second try creates a new database. If the move failed, it meets
  // the same file again and ends in the error messages at the bottom.
  if (result == OpenResult::Broken) {
    Debug::LogError(kTag + file_.string() + " is not a readable preference database (" + why +
                    "); keeping it aside and starting fresh preferences");
    values_.clear();
    SetAside();
    result = TryOpen(&why);
  }
  if (result == OpenResult::Ok) return;
  // A locked file is neither moved nor copied; values_ stays empty, so getters give their defaults
  // until something is set.
  if (result == OpenResult::Busy) {
    Debug::LogError(kTag + "cannot open " + file_.string() + " (" + why +
                    "); preferences live in memory only until the game quits");
    return;
  }
  // A folder we may not write to: WAL needs its log beside the file even to read, so what is
  // stored is read from a private copy, and the session plays on without saving.
  std::error_code ec;
  const bool stored = std::filesystem::exists(file_, ec);
  // Taken before ReadCopy, which overwrites why with its own trouble.
  std::string problem = Writable() ? why : WriteProblem();
  if (stored && ReadCopy(&why))
    Debug::LogError(kTag + "cannot write " + file_.string() + " (" + problem +
                    "); the stored progress is read, but progress will not be saved this session");
  else
    Debug::LogError(kTag + "cannot open " + file_.string() + " (" + (stored ? why : problem) +
                    "); progress will not be saved this session");
}

// The folder counts as well as the file, since SQLite creates the log beside it and SetAside
// renames within it. A missing file is fine as long as the folder lets one be created.
bool PreferenceStore::Writable() const {
  std::filesystem::path folder = file_.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  if (access(folder.c_str(), W_OK) != 0) return false;
  return !std::filesystem::exists(file_, ec) || access(file_.c_str(), W_OK) == 0;
}

std::string PreferenceStore::WriteProblem() const {
  std::filesystem::path folder = file_.parent_path();
  if (folder.empty()) folder = ".";
  const std::filesystem::path& denied = access(folder.c_str(), W_OK) != 0 ? folder : file_;
  // Asked again so that errno belongs to this path when the line below reads it.
  if (access(denied.c_str(), W_OK) == 0) return "it cannot be written";
  return denied.string() + " cannot be written: " + std::strerror(errno);
}

// Points file_ at a private copy for one TryOpen, then closes and points it back. On success the
// values stay in values_ while db_ is null, so later sets do not go to the copy. On failure
// values_ is empty and why holds the reason.
bool PreferenceStore::ReadCopy(std::string* why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "hh-preferences-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern names the new folder afterwards.
  if (ec || !mkdtemp(pattern.data())) {
    *why = "no temporary folder to read a copy in";
    return false;
  }
  const fs::path folder = pattern;
  const fs::path original = file_;
  file_ = folder / original.filename();
  bool ok = fs::copy_file(original, file_, ec);
  // The log can hold commits that have not reached the main file yet; without it the copy would
  // show older values.
  if (ok && fs::exists(WithSuffix(original, "-wal"), ec))
    ok = fs::copy_file(WithSuffix(original, "-wal"), WithSuffix(file_, "-wal"), ec);
  if (!ok) *why = "cannot copy it: " + ec.message();
  // The copies keep the originals' modes; ours must take SQLite's recovery writes.
  for (const fs::path& copy : {file_, WithSuffix(file_, "-wal")})
    if (ok && fs::exists(copy, ec))
      fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  ok = ok && TryOpen(why) == OpenResult::Ok;
  if (!ok) values_.clear();
  Close();
  file_ = original;
  fs::remove_all(folder, ec);
  return ok;
}

// Opens, checks and loads the database in one go. Expects values_ to be empty and leaves it filled
// only on Ok; a failure closes the connection and puts its reason in why. The integrity check
// comes before the table is created or read, so a damaged file is reported before rows are loaded
// from it.
PreferenceStore::OpenResult PreferenceStore::TryOpen(std::string* why) {
  // The message is copied before Close because it belongs to the connection. A code that means
  // corruption overrides the result passed in, so damage met at a later step still comes out as
  // Broken.
  auto fail = [&](int rc, OpenResult result) {
    *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (IsBrokenCode(rc)) result = OpenResult::Broken;
    Close();
    return result;
  };
  int rc = sqlite3_open_v2(file_.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return fail(rc, OpenResult::Unusable);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 1000);

  // WAL with synchronous=NORMAL: a commit is a write to the log without waiting for the disk.
  // It survives a killed process; only a power cut can lose the last commits, and never tears
  // the file. Exclusive locking keeps the log's index in our own memory, which takes a third
  // off a set; a second copy of the game on the same folder then plays without saving, and
  // says so.
  rc = sqlite3_exec(db_,
                    DataFolder::Synced(file_)
                        ? "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                        : "PRAGMA synchronous=OFF; PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL;",
                    nullptr, nullptr, nullptr);
  if (IsBrokenCode(rc)) return fail(rc, OpenResult::Broken);
  // Extended codes are on, so only the low byte is compared: SQLITE_BUSY_RECOVERY is 261, and 261
  // & 0xFF is 5, SQLITE_BUSY. Other errors do not end the open here.
  if ((rc & 0xFF) == SQLITE_BUSY) return fail(rc, OpenResult::Busy);

  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc, OpenResult::Unusable);
  rc = sqlite3_step(check);
  std::string verdict = rc == SQLITE_ROW && sqlite3_column_text(check, 0)
                            ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                            : "";
  sqlite3_finalize(check);
  if (rc == SQLITE_ROW && verdict != "ok") {
    Close();
    // The check lists a fault per line; the first says enough for a one-line message.
    const size_t lines = std::count(verdict.begin(), verdict.end(), '\n');
    if (lines > 0)
      verdict = verdict.substr(0, verdict.find('\n')) + " (and " + std::to_string(lines) + " more)";
    *why = "integrity check: " + verdict;
    return OpenResult::Broken;
  }
  if (rc != SQLITE_ROW) return fail(rc, OpenResult::Unusable);

  // A read-only file may refuse this; it can still be read below.
  rc = sqlite3_exec(db_,
                    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                    nullptr, nullptr, nullptr);
  if (IsBrokenCode(rc)) return fail(rc, OpenResult::Broken);

  sqlite3_stmt* select = nullptr;
  rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &select, nullptr);
  if (rc != SQLITE_OK) return fail(rc, OpenResult::Unusable);
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                    sqlite3_column_bytes(select, 0));
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER: {
        // Read as 64 bits, so 2147483648 is seen to be out of range instead of wrapping to a
        // negative int. An ignored row stays in the table.
        sqlite3_int64 v = sqlite3_column_int64(select, 1);
        if (v >= INT_MIN && v <= INT_MAX)
          values_[key] = int(v);
        else
          Debug::LogWarning(kTag + Quoted(key) + " holds an integer out of range; ignored");
        break;
      }
      case SQLITE_FLOAT:
        // A finite float widens to SQLite's double and comes back without loss.
        values_[key] = float(sqlite3_column_double(select, 1));
        break;
      case SQLITE_TEXT:
        values_[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                   sqlite3_column_bytes(select, 1));
        break;
      default:
        Debug::LogWarning(kTag + Quoted(key) + " holds no integer, float or string; ignored");
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    // Drops the rows read before the error, so a failed load does not leave half the preferences
    // behind.
    values_.clear();
    return fail(rc, OpenResult::Unusable);
  }

  // Statements are prepared once; a failure here shows up as failed writes later.
  sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1,
                     SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase_,
                     nullptr);
  return OpenResult::Ok;
}

// Statements go before their connection. It can run at any stage and more than once, since
// finalizing null does nothing. values_ is kept, which lets the game play on from memory.
void PreferenceStore::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void PreferenceStore::SetAside() {
  std::error_code ec;
  const std::filesystem::path aside = AsideName(file_, ".broken");
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    Debug::LogError(kTag + "cannot move " + file_.string() + " aside: " + ec.message());
    return;
  }
  // The log and index belong to the broken file; beside a fresh one they would be misread.
  std::filesystem::rename(WithSuffix(file_, "-wal"), WithSuffix(aside, "-wal"), ec);
  // Either side file may be missing, so ec is not looked at after these two calls.
  std::filesystem::remove(WithSuffix(file_, "-shm"), ec);
  Debug::LogWarning(kTag + "the broken file is kept as " + aside.string());
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

namespace {

// The whole text as one number of type T, or nothing.
template <class T>
std::optional<T> Number(std::string_view text) {
  // from_chars takes no leading space or plus sign, and the end check refuses trailing text: "110"
  // reads as 110, while " 110", "110x" and "" give nothing.
  T v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<int> WholeInt(double v) {
  // Compared as doubles, which hold INT_MAX exactly; as a float it would round up to 2147483648
  // and let that value through to a cast that overflows. 3.0 gives 3, and 3.5 gives nothing.
  if (!std::isfinite(v) || v != std::trunc(v) || v < INT_MIN || v > INT_MAX) return std::nullopt;
  return int(v);
}

std::string FloatText(float v) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(v);
}

std::string Shown(const std::string& text) {
  constexpr size_t kLongest = 40;
  // The cut counts bytes and can split a UTF-8 character; Quoted then replaces the broken part.
  return text.size() <= kLongest ? Quoted(text) : Quoted(text.substr(0, kLongest)) + "...";
}

}  // namespace

// A value of another kind is read when it converts without loss (the text "110" as 110, the
// float 1.0 as 1) and left untouched in the store either way: it is replaced only by a set.
void PreferenceStore::ReportKind(std::string_view key, const std::string& what) const {
  // One line per key for the life of the store, however often it is read and whatever kind it
  // holds later.
  if (!reportedKinds_.insert(std::string(key)).second) return;
  Debug::LogWarning(kTag + Quoted(key) + " " + what);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const Value* v = Find(key);
  if (!v) return defaultValue;
  if (const int* i = std::get_if<int>(v)) return *i;
  std::optional<int> read;
  std::string held;
  if (const float* f = std::get_if<float>(v)) {
    read = WholeInt(*f);
    held = "holds the float " + FloatText(*f);
  } else {
    const std::string& text = std::get<std::string>(*v);
    read = Number<int>(text);
    // Text that is no plain integer gets a second try as a double: in "1e2" the integer parse
    // stops at the e, but the double 100.0 gives 100. "1.5" fails both and gives the default.
    if (!read)
      if (auto d = Number<double>(text)) read = WholeInt(*d);
    held = "holds the text " + Shown(text);
  }
  if (read) {
    ReportKind(key, held + "; read as the integer " + std::to_string(*read));
    return *read;
  }
  ReportKind(key, held + ", not an integer; the game uses " + std::to_string(defaultValue) +
                      " and keeps the stored value until it is set");
  return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const Value* v = Find(key);
  if (!v) return defaultValue;
  if (const float* f = std::get_if<float>(v)) return *f;
  std::optional<float> read;
  std::string held;
  if (const int* i = std::get_if<int>(v)) {
    // Compared as doubles, which hold both sides exactly: 16777216 survives the trip through
    // float, while 16777217 turns into 16777216 and is refused.
    if (double(float(*i)) == double(*i)) read = float(*i);
    held = "holds the integer " + std::to_string(*i);
  } else {
    const std::string& text = std::get<std::string>(*v);
    read = Number<float>(text);
    // from_chars also accepts "inf" and "nan", which do not count as numbers here.
    if (read && !std::isfinite(*read)) read.reset();
    held = "holds the text " + Shown(text);
  }
  if (read) {
    ReportKind(key, held + "; read as the number " + FloatText(*read));
    return *read;
  }
  ReportKind(key, held + ", not a number; the game uses " + FloatText(defaultValue) +
                      " and keeps the stored value until it is set");
  return defaultValue;
}

// Both other kinds have a text form, so the default is used only when the key is missing.
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* v = Find(key);
  if (!v) return std::string(defaultValue);
  if (const std::string* s = std::get_if<std::string>(v)) return *s;
  std::string text =
      std::holds_alternative<int>(*v) ? std::to_string(std::get<int>(*v)) : FloatText(std::get<float>(*v));
  ReportKind(key, "holds the number " + text + "; read as the text " + Quoted(text));
  return text;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return Find(key) != nullptr;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
  Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

// Memory changes first, so getters see the new value even when the write fails. pending_ holds
// just the key: Save looks the value up again and so writes the latest one.
void PreferenceStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end())
    it = values_.emplace(std::string(key), std::move(value)).first;
  else
    it->second = std::move(value);
  if (trace::Enabled()) Trace(key, it->second);
  if (Write(key, it->second)) {
    // The check spares the usual case, with nothing pending, from building a string.
    if (!pending_.empty()) pending_.erase(std::string(key));
  } else {
    pending_.insert(std::string(key));
  }
}

bool PreferenceStore::Write(std::string_view key, const Value& value) {
  // No log line here, since Open has already said that nothing will be saved.
  if (!db_) return false;
  if (!upsert_) {
    Debug::LogError(kTag + "could not store " + Quoted(key) + ": the database takes no writes");
    return false;
  }
  // SQLITE_STATIC makes SQLite use the caller's bytes without a copy, so key and value must live
  // until the step is done.
  sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_STATIC);
  if (auto* i = std::get_if<int>(&value))
    sqlite3_bind_int(upsert_, 2, *i);
  else if (auto* f = std::get_if<float>(&value))
    sqlite3_bind_double(upsert_, 2, *f);
  else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 2, s.data(), int(s.size()), SQLITE_STATIC);
  }
  int rc = sqlite3_step(upsert_);
  // Needed after a failure too: the statement is kept for the next write and takes no new bindings
  // until it is reset. Clearing them drops the pointers to the caller's bytes.
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  if (rc == SQLITE_DONE) return true;
  Debug::LogError(kTag + "could not store " + Quoted(key) + " (" + sqlite3_errmsg(db_) +
                  "); the value is kept until the game quits");
  return false;
}

bool PreferenceStore::Erase(std::string_view key) {
  if (!db_ || !erase_) return false;
  sqlite3_bind_text(erase_, 1, key.data(), int(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(erase_);
  sqlite3_reset(erase_);
  sqlite3_clear_bindings(erase_);
  if (rc == SQLITE_DONE) return true;
  Debug::LogError(kTag + "could not delete " + Quoted(key) + " (" + sqlite3_errmsg(db_) + ")");
  return false;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (trace::Enabled()) trace::Emit({{"type", "pref"}, {"key", std::string(key)}, {"op", "delete"}});
  if (Erase(key)) {
    if (!pending_.empty()) pending_.erase(std::string(key));
  } else {
    // The key is now in pending_ but not in values_, which is how Save knows to erase it.
    pending_.insert(std::string(key));
  }
}

void PreferenceStore::DeleteAll() {
  values_.clear();
  // Retries of single keys have no use once the whole table is to go.
  pending_.clear();
  if (trace::Enabled()) trace::Emit({{"type", "pref"}, {"op", "delete_all"}});
  if (!db_) return;
  if (sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK) {
    pendingDeleteAll_ = false;
  } else {
    Debug::LogError(kTag + "could not delete the stored preferences (" + sqlite3_errmsg(db_) + ")");
    // Sets made after this are in values_ as well, so Save's rewrite from memory keeps them.
    pendingDeleteAll_ = true;
  }
}

void PreferenceStore::Save() {
  if (!db_) return;
  if (pendingDeleteAll_) {
    // Old keys may still be on disk: rewrite the whole table from memory in one go.
    bool ok = sqlite3_exec(db_, "BEGIN; DELETE FROM prefs;", nullptr, nullptr, nullptr) == SQLITE_OK;
    // The first failed write ends the loop and keeps COMMIT from running.
    for (auto it = values_.begin(); ok && it != values_.end(); ++it) ok = Write(it->first, it->second);
    ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
      pendingDeleteAll_ = false;
      pending_.clear();
    } else {
      // Brings the old rows back; the flag stays up, so the next Save tries again.
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }
  // A key no longer in values_ was deleted and is erased; the others are written with their
  // current value. One that fails again stays for the next Save.
  for (auto it = pending_.begin(); it != pending_.end();) {
    auto value = values_.find(*it);
    bool ok = value == values_.end() ? Erase(*it) : Write(*it, value->second);
    it = ok ? pending_.erase(it) : std::next(it);
  }
  // A checkpoint syncs the log and copies it into the file: from here a power cut loses nothing.
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void PreferenceStore::Trace(std::string_view key, const Value& value) const {
  nlohmann::json record = {{"type", "pref"}, {"key", std::string(key)}};
  if (auto* i = std::get_if<int>(&value))
    record["value"] = *i;
  else if (auto* f = std::get_if<float>(&value))
    record["value"] = TraceNumber(*f);
  else
    record["value"] = std::get<std::string>(value);
  trace::Emit(std::move(record));
}

// A copy sorted by key, so the result does not depend on the order inside values_, and later sets
// do not change it.
std::vector<PreferenceStore::Entry> PreferenceStore::Entries() const {
  std::vector<Entry> out(values_.begin(), values_.end());
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
  return out;
}

}  // namespace hh
