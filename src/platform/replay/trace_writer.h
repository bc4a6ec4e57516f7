#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "engine/trace/trace.h"

namespace hh::platform {

// Writes trace records as JSON Lines and lets the runner watch them as they pass.
class TraceWriter : public trace::Sink {
 public:
  // path "" writes nothing, "-" writes to standard output.
  explicit TraceWriter(const std::string& path);
  ~TraceWriter() override;
  bool ok() const { return ok_; }
  void Write(const nlohmann::json& record) override;
  // One record as the trace writes it: "type" first.
  static std::string Line(const nlohmann::json& record);
  std::function<void(const nlohmann::json&)> watcher;
  // Hears every record of every writer with the line written for it (the line is empty when the
  // writer has no file): a recorded session keeps the trace for its bug report.
  static std::function<void(const nlohmann::json& record, std::string_view line)>& Tap();

 private:
  std::FILE* file_ = nullptr;
  bool own_ = false;
  bool ok_ = true;
};

}  // namespace hh::platform
