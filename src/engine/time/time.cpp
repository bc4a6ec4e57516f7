/*
 * Advances real and scaled game time once per BeginFrame and passes the new time to the trace.
 */
#include "engine/time/time.h"

#include <algorithm>

#include "engine/trace/trace.h"

namespace hh {

void Time::Reset() {
  time_ = deltaTime_ = unscaledTime_ = unscaledDeltaTime_ = 0;
  timeScale_ = 1;
  frameCount_ = 0;
  targetFrameRate_ = 60;
  inFixedStep_ = false;
  trace::SetNow(0, 0);
}

void Time::BeginFrame(float realDt) {
  // A 0.5 s stall adds 0.1 to unscaled time.
  realDt = std::clamp(realDt, 0.0f, kMaximumDeltaTime);
  ++frameCount_;
  unscaledDeltaTime_ = realDt;
  unscaledTime_ += realDt;
  playedInProcess_ += realDt;
  deltaTime_ = realDt * timeScale_;
  time_ += deltaTime_;
  trace::SetNow(time_, frameCount_);
}

}  // namespace hh
