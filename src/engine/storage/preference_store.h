#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hh {

// The key-value preference store: integers, floats and strings by key, in an SQLite file.
// Every value is held in memory, so reads never touch the disk; every set is committed before
// it returns (WAL, synchronous=NORMAL: a killed process loses nothing it was told was stored).
// A file that is not a database is set aside as "<file>.broken" and a fresh store starts. A
// write that fails (read-only or full disk) is logged, the value stays in memory and the next
// Save() tries it again. A file in a folder the game may not write is read from a private copy
// and nothing is saved that session, said once.
class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // A key holding another kind of value is read when it converts without loss (the text "110"
  // as 110), else as the default; either way once on the log per key, and the stored value
  // stays until a set replaces it.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Sets are already durable; this retries writes that failed and folds the log into the file.
  void Save();

  const std::filesystem::path& file() const { return file_; }
  // False when no database could be opened: values live in memory only.
  bool persistent() const { return db_ != nullptr; }
  // Keys whose last write did not reach the disk.
  size_t pendingWrites() const { return pending_.size(); }

  // Every value held, sorted by key: a copy of the store (a recorded session keeps its start).
  using Entry = std::pair<std::string, std::variant<int, float, std::string>>;
  std::vector<Entry> Entries() const;

 private:
  using Value = std::variant<int, float, std::string>;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  enum class OpenResult { Ok, Broken, Busy, Unusable };

  void Open();
  OpenResult TryOpen(std::string* why);
  void Close();
  void SetAside();
  bool Writable() const;
  std::string WriteProblem() const;
  bool ReadCopy(std::string* why);
  void Set(std::string_view key, Value value);
  bool Write(std::string_view key, const Value& value);
  bool Erase(std::string_view key);
  void Trace(std::string_view key, const Value& value) const;
  const Value* Find(std::string_view key) const;
  void ReportKind(std::string_view key, const std::string& what) const;

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
  // Keys to write again (or delete, when absent from values_) on Save.
  std::unordered_set<std::string, Hash, std::equal_to<>> pending_;
  bool pendingDeleteAll_ = false;
  // Keys whose other kind of value has been reported, so a menu reading one every frame logs once.
  mutable std::unordered_set<std::string, Hash, std::equal_to<>> reportedKinds_;
};

}  // namespace hh
