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

}  // namespace hh::platform
