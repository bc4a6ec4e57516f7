#pragma once

#include <cstdint>

namespace hh::game {

// The phone's vibrator, with requests that come close together merged into one.
class Vibration {
 public:
  static void Vibrate(int64_t milliseconds);
  static void Cancel();

  static inline float timeVibrate = 0;
  static inline int64_t currentStrengthVibrate = 0;

  static constexpr float kMergeWindow = 0.1f;

  // Forgets the merge window, for a game clock that starts again from 0.
  static void Reset();
};

}  // namespace hh::game
