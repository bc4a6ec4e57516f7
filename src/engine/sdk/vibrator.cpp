/*
 * Traces each vibration by default; Vibrate is itself virtual, so an override that wants the
 * record must write it or call this one.
 */
#include "engine/sdk/vibrator.h"

#include "engine/trace/trace.h"

namespace hh::sdk {
namespace {
Vibrator* g_installed = nullptr;
}

void Vibrator::Vibrate(int64_t milliseconds) {
  if (trace::Enabled()) trace::Emit({{"type", "vibrate"}, {"ms", milliseconds}});
}

Vibrator& Vibrator::Current() {
  static Vibrator fallback;
  return g_installed ? *g_installed : fallback;
}

void Vibrator::Install(Vibrator* vibrator) {
  g_installed = vibrator;
}

}  // namespace hh::sdk
