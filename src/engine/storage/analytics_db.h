#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/sdk/analytics.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hh {

// analytics.db: one row per event (time, session, source, name) with its typed parameters in
// a table beside it, and the user properties. The game thread only appends to a queue; a
// writer thread of its own commits the queue in batches, so a frame never waits on the disk.
// The file is bounded: past kMaxEvents rows the oldest go, down to kKeepEvents. A file that is
// not a database is set aside as "<file>.broken" and a fresh one starts; a file another
// program holds locked keeps the queue waiting, up to kMaxPending entries, and drops what does
// not fit. None of it ever stops the game; each trouble is one log line.
class AnalyticsDb {
 public:
  struct Limits {
    std::int64_t maxEvents = 100000;
    std::int64_t keepEvents = 90000;
    size_t maxPending = 20000;
    // How long a batch may wait for company before it is written.
    std::chrono::milliseconds batchDelay{250};
  };
  static constexpr const char* kFileName = "analytics.db";

  explicit AnalyticsDb(std::filesystem::path file);
  AnalyticsDb(std::filesystem::path file, Limits limits);
  // Writes what is queued (one try that never waits for another program's lock), then closes;
  // what could not be written is counted in one log line.
  ~AnalyticsDb();
  AnalyticsDb(const AnalyticsDb&) = delete;
  AnalyticsDb& operator=(const AnalyticsDb&) = delete;

  // From the game thread; never touches the disk.
  void AppendEvent(std::string_view source, std::string_view name, const sdk::AnalyticsParams& params);
  void SetUserProperty(std::string_view name, std::string_view value);

  // Blocks until everything appended before the call was written, or given up on.
  void Flush();

  const std::filesystem::path& file() const { return file_; }
  // Entries that never reached the file (a full queue, a file that could not be written).
  std::int64_t dropped() const;

 private:
  struct Entry {
    enum class Kind { Event, Property } kind = Kind::Event;
    double time = 0;
    std::string source, name, value;
    sdk::AnalyticsParams params;
  };

  void Push(Entry entry);
  void Run();
  // `busy`: another program holds the file; worth trying again later.
  bool Open(bool* busy);
  bool TryOpen(std::string* why, bool* broken, bool* busy);
  void SetAside();
  bool WriteBatch(const std::vector<Entry>& batch, std::string* why);
  void Trim();
  void Close();
  void Report(std::string message);

  std::filesystem::path file_;
  Limits limits_;

  // Shared with the writer, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable wake_, written_;
  std::vector<Entry> pending_;
  std::uint64_t appended_ = 0, done_ = 0, failures_ = 0;
  std::int64_t dropped_ = 0, lostAtClose_ = 0;
  bool flushWanted_ = false, stop_ = false, overflowReported_ = false;

  // The writer's own.
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insertEvent_ = nullptr;
  sqlite3_stmt* insertParam_ = nullptr;
  sqlite3_stmt* upsertProperty_ = nullptr;
  std::int64_t session_ = 0, rows_ = 0;
  bool failing_ = false, openReported_ = false;

  // Set as the game closes: a lock held by another program is then not waited for at all.
  std::atomic<bool> closing_{false};
  static int OnBusy(void* self, int tries);

  std::thread writer_;
};

}  // namespace hh
