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
  // The next frame starts a new beat (woken early, say by input).
  void Restart() { next_ = -1; }

 private:
  double period_ = 1.0 / 60;
  double next_ = -1;
};

// Whether the window may step at the idle beat instead of its full rate. Calm is a screen where
// nothing is held or touched, no tween runs, and at the full rate the frames between idle beats
// showed nothing new (so only the idle animations, which pose on the beat anyway, move). Input or
// a tween ends it at once; something else starting to move shows within a second, when the watch
// looks again at the full rate for a few frames.
class CalmWatch {
 public:
  // The frames at the full rate it takes to see that only the beat moves, and the calm frames
  // between two such looks.
  static constexpr int kLookFrames = 6;
  static constexpr int kCalmFrames = 30;

  // After each frame: whether input came, a pointer is held or a tween runs; and whether the
  // frame showed a new picture.
  void Frame(bool busy, bool changed);
  bool calm() const { return calm_; }

 private:
  bool calm_ = false;
  int looked_ = 0;   // frames at the full rate with no two changes in a row
  int calmFor_ = 0;  // calm frames since the last look
  bool lastChanged_ = true;
};

}  // namespace hh::platform
