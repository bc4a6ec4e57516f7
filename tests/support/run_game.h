#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace hh::test {

struct GameRun {
  int exitCode = -1;
  std::vector<nlohmann::json> trace;
  std::string stderrText;

  // Records whose fields include all of `pattern`'s.
  std::vector<nlohmann::json> Find(const nlohmann::json& pattern) const;
};

// Runs the built game headless with a script (JSON Lines) and a fresh data folder, and
// reads back its trace.
GameRun RunHeadless(const std::string& script, const std::vector<std::string>& extraArgs = {});

// A fresh temporary folder, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace hh::test
