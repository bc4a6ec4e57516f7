/*
 * Gives storage tests a private data folder and a record of what the engine traces, each for as
 * long as an object lives. Both work through global state, the data folder and the installed sink,
 * so a test should hold one of each at a time.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "engine/trace/trace.h"

namespace hh::testing {

// Reads the bytes unchanged; a file that can't be opened gives an empty string.
inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// A fresh, empty data folder for one test; the preference store follows it.
class TempDataFolder {
 public:
  TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hh-storage-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    DataFolder::Set(path_);
  }
  ~TempDataFolder() {
    // The store is closed while its folder is still set and present; only then is the folder
    // forgotten and deleted.
    PlayerPrefs::Close();
    DataFolder::Set({});
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Collects trace records (log lines among them) while it lives; keeps stderr quiet.
class TraceRecorder : public trace::Sink {
 public:
  TraceRecorder() {
    trace::Install(this);
    Debug::SetStderrEcho(false);
  }
  ~TraceRecorder() override {
    trace::Install(nullptr);
    // Turns the echo on regardless of how it was set before.
    Debug::SetStderrEcho(true);
  }
  void Write(const nlohmann::json& record) override { records.push_back(record); }

  // A log record without a level counts as "log", so Logs("log") returns it as well.
  std::vector<std::string> Logs(const std::string& level) const {
    std::vector<std::string> out;
    for (auto& r : records)
      if (r.value("type", "") == "log" && r.value("level", "log") == level) out.push_back(r["text"]);
    return out;
  }
  std::vector<nlohmann::json> OfType(const std::string& type) const {
    std::vector<nlohmann::json> out;
    for (auto& r : records)
      if (r.value("type", "") == type) out.push_back(r);
    return out;
  }

  std::vector<nlohmann::json> records;
};

}  // namespace hh::testing
