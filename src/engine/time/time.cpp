/*
 * Advances the run's clock once per frame, then hands the new game time and frame number to the
 * trace.
 */
#include "engine/time/time.h"

#include <algorithm>

#include "engine/trace/trace.h"

namespace hh {

void Time::Reset() {
  S() = State{};
  trace::SetNow(0, 0);
}

void Time::BeginFrame(float realDt) {
  realDt = std::clamp(realDt, 0.0f, kMaximumDeltaTime);
  State& s = S();
  ++s.frameCount;
  s.unscaledDeltaTime = realDt;
  s.unscaledTime += realDt;
  playedInProcess_ += realDt;
  // At timeScale 0 this is 0: game time stands still while unscaled time runs on.
  s.deltaTime = realDt * s.timeScale;
  s.time += s.deltaTime;
  trace::SetNow(s.time, s.frameCount);
}

}  // namespace hh
