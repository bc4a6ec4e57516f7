/*
 * Stamps records with the clock last given to SetNow and passes them to the installed sink, if
 * there is one.
 */
#include "engine/trace/trace.h"

#include <cmath>

namespace hh::trace {
namespace detail {
Sink* g_sink = nullptr;
}
namespace {
double g_time = 0;
long g_frame = 0;
}  // namespace

void Install(Sink* sink) {
  detail::g_sink = sink;
}
Sink* Installed() {
  return detail::g_sink;
}

void SetNow(double gameTime, long frame) {
  g_time = gameTime;
  g_frame = frame;
}

void Emit(nlohmann::json record) {
  if (!detail::g_sink) return;
  // Rounds to three decimals: 1.23456 becomes 1.235.
  record["t"] = std::round(g_time * 1000.0) / 1000.0;
  record["frame"] = g_frame;
  detail::g_sink->Write(record);
}

}  // namespace hh::trace
