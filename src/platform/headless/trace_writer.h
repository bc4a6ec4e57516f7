#pragma once

#include <cstdio>
#include <functional>
#include <string>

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
  std::function<void(const nlohmann::json&)> watcher;

 private:
  std::FILE* file_ = nullptr;
  bool own_ = false;
  bool ok_ = true;
};

}  // namespace hh::platform
