#pragma once

#include <cstdint>

namespace hh::game {

// The phone's vibrator, with requests that come close together merged into one.
class Vibration {
 public:
  static void Vibrate(int64_t milliseconds);
  static void Cancel();

  // The merge window of the run (its world's, as the game clock is), so a new engine's clock
  // starting again from 0 starts a new one.
  struct Window {
    float timeVibrate = 0;
    int64_t currentStrengthVibrate = 0;
  };

  static constexpr float kMergeWindow = 0.1f;
};

}  // namespace hh::game
