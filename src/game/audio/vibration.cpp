/*
 * Passes vibration requests to the device if the user's setting allows it, and remembers the end
 * of the current window and its longest request so that close calls can be compared.
 */
#include "game/audio/vibration.h"

#include "engine/runtime/run_state.h"
#include "engine/sdk/vibrator.h"
#include "engine/time/time.h"
#include "game/profile/user_config.h"

namespace hh::game {

void Vibration::Vibrate(int64_t milliseconds) {
  // With a window end of 100.1 left over, a clock restarted at 0 would count as inside the window
  // for 100 s.
  RunState::OnReset(&Vibration::Reset);
  if (!UserConfig::Instance().Vibrate()) return;
  const float now = Time::time();
  sdk::Vibrator& vibrator = sdk::Vibrator::Current();
  if (now < timeVibrate) {
    // Within the window only a longer request wins, and it does not stretch the window.
    if (currentStrengthVibrate >= milliseconds) return;
    currentStrengthVibrate = milliseconds;
    vibrator.Cancel();
    vibrator.Vibrate(milliseconds);
    return;
  }
  timeVibrate = now + kMergeWindow;
  currentStrengthVibrate = milliseconds;
  vibrator.Vibrate(milliseconds);
}

void Vibration::Cancel() {
  sdk::Vibrator::Current().Cancel();
}

void Vibration::Reset() {
  timeVibrate = 0;
  currentStrengthVibrate = 0;
}

}  // namespace hh::game
