#pragma once

namespace hh {

// The frame clock. Game time is scaled by timeScale; unscaled time is real time as the
// platform feeds it (a fixed 1/60 s per frame when headless).
class Time {
 public:
  static float time() { return time_; }
  static float deltaTime() { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  static float unscaledTime() { return unscaledTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float realtimeSinceStartup() { return unscaledTime_; }
  // Every frame's unscaled time, over every run of the process (Reset leaves it): how much play a
  // tool got through.
  static double playedInProcess() { return playedInProcess_; }
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static long frameCount() { return frameCount_; }
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  static constexpr float kFixedDeltaTime = 0.02f;
  // A long stall (a breakpoint, a suspended laptop) counts as this much at most.
  static constexpr float kMaximumDeltaTime = 0.1f;

  // Driven by the frame loop.
  static void Reset();
  static void BeginFrame(float realDt);
  static void SetInFixedStep(bool on) { inFixedStep_ = on; }

 private:
  static inline float time_ = 0, deltaTime_ = 0, unscaledTime_ = 0, unscaledDeltaTime_ = 0;
  static inline float timeScale_ = 1;
  static inline double playedInProcess_ = 0;
  static inline long frameCount_ = 0;
  static inline int targetFrameRate_ = 60;
  static inline bool inFixedStep_ = false;
};

}  // namespace hh
