#include "platform/sdl/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace hh::platform {

void FramePacer::SetRate(int framesPerSecond) {
  // Zero or less means "as fast as it goes" in the engine we mirror; a window still caps it.
  period_ = 1.0 / std::clamp(framesPerSecond <= 0 ? 240 : framesPerSecond, 1, 240);
}

double FramePacer::SleepAfterFrame(double now) {
  if (next_ < 0 || !std::isfinite(now)) next_ = now;
  next_ += period_;
  if (next_ < now) next_ = now;                      // late: no burst of frames to catch up
  if (next_ - now > period_) next_ = now + period_;  // the clock jumped back
  return next_ - now;
}

void CalmWatch::Frame(bool busy, bool changed) {
  if (busy) {
    calm_ = false;
    looked_ = calmFor_ = 0;
    lastChanged_ = changed;
    return;
  }
  if (calm_) {
    // Every calm frame is on a beat and changes: only a look at the full rate can tell more.
    if (++calmFor_ >= kCalmFrames) {
      calm_ = false;
      looked_ = calmFor_ = 0;
      lastChanged_ = true;
    }
    return;
  }
  // At the full rate the beat changes every other frame; two changes in a row are more.
  looked_ = changed && lastChanged_ ? 0 : looked_ + 1;
  lastChanged_ = changed;
  if (looked_ >= kLookFrames) {
    calm_ = true;
    calmFor_ = 0;
  }
}

}  // namespace hh::platform
