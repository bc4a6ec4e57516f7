#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/runtime/engine.h"
#include "engine/runtime/run_state.h"
#include "engine/trace/trace.h"
#include "support/run_game.h"

namespace hh::test {

// A fresh engine, profile and data folder, level files written on the fly, and the trace kept
// for the test to read.
class LevelFixture : public ::testing::Test, public trace::Sink {
 private:
  TempDir dir_;
  RunState run_;  // after the folder, so the run closes its store while the folder is still there

 protected:
  LevelFixture();
  ~LevelFixture() override;

  void Write(const nlohmann::json& record) override { trace.push_back(record); }

  // Writes `level` to a file and registers it under `resourcePath`.
  void AddLevel(const std::string& resourcePath, const nlohmann::json& level);
  // Makes the camera, services stand-in and game manager, and loads `path` as --level would.
  void Play(const std::string& path);
  void Draw(const std::vector<std::vector<float>>& line);
  // Runs frames until `pattern` appears in the trace or `seconds` pass; false on timeout.
  bool RunUntil(const nlohmann::json& pattern, float seconds);
  int Count(const nlohmann::json& pattern) const;

  std::unique_ptr<Engine> engine;
  std::vector<nlohmann::json> trace;
};

}  // namespace hh::test
