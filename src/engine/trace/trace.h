#pragma once

#include <nlohmann/json.hpp>

namespace hh::trace {

// Where trace records go. Nothing is built or written unless a platform installs a sink,
// so callers test Enabled() before making a record.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void Write(const nlohmann::json& record) = 0;
};

void Install(Sink* sink);  // nullptr uninstalls
Sink* Installed();
inline bool Enabled();

// Adds "t" (game seconds) and "frame" and hands the record to the sink.
void Emit(nlohmann::json record);

// The frame clock keeps these current.
void SetNow(double gameTime, long frame);

namespace detail {
extern Sink* g_sink;
}
inline bool Enabled() {
  return detail::g_sink != nullptr;
}

}  // namespace hh::trace
