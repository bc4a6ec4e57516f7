#pragma once

namespace hh::platform {

// Keeps frames on a steady beat without spinning: after each frame, how long to sleep until the
// next one is due. A frame that ran late starts a new beat instead of rushing to catch up.
class FramePacer {
 public:
  explicit FramePacer(int framesPerSecond = 60) { SetRate(framesPerSecond); }
  void SetRate(int framesPerSecond);
  // `now` in seconds on any steady clock; returns seconds to sleep (0 when late).
  double SleepAfterFrame(double now);

 private:
  double period_ = 1.0 / 60;
  double next_ = -1;
};

}  // namespace hh::platform
