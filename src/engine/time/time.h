#pragma once

#include "engine/base/per_run.h"

namespace hh {

// The frame clock. Game time is scaled by timeScale; unscaled time is real time as the
// platform feeds it (a fixed 1/60 s per frame when headless). Each run has its own.
class Time {
 public:
  static float time() { return S().time; }
  static float deltaTime() {
    const State& s = S();
    return s.inFixedStep ? kFixedDeltaTime : s.deltaTime;
  }
  static float unscaledTime() { return S().unscaledTime; }
  static float unscaledDeltaTime() { return S().unscaledDeltaTime; }
  static float realtimeSinceStartup() { return S().unscaledTime; }
  // Every frame's unscaled time, over every run of the process (neither a run nor Reset clears
  // it): how much play a tool got through.
  static double playedInProcess() { return playedInProcess_; }
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float timeScale() { return S().timeScale; }
  static void SetTimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }
  static long frameCount() { return S().frameCount; }
  static int targetFrameRate() { return S().targetFrameRate; }
  static void SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

  static constexpr float kFixedDeltaTime = 0.02f;
  // A long stall (a breakpoint, a suspended laptop) counts as this much at most.
  static constexpr float kMaximumDeltaTime = 0.1f;

  // Driven by the frame loop.
  static void Reset();
  static void BeginFrame(float realDt);
  static void SetInFixedStep(bool on) { S().inFixedStep = on; }

  struct State {
    float time = 0, deltaTime = 0, unscaledTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1;
    long frameCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
  };

 private:
  static State& S() { return PerRun<State>::get(); }
  static inline double playedInProcess_ = 0;
};

}  // namespace hh
