#include "game/audio/vibration.h"

#include "engine/scene/world.h"
#include "engine/sdk/vibrator.h"
#include "engine/time/time.h"
#include "game/profile/user_config.h"

namespace hh::game {

void Vibration::Vibrate(int64_t milliseconds) {
  if (!UserConfig::Instance().Vibrate()) return;
  sdk::Vibrator& vibrator = sdk::Vibrator::Current();
  World* world = World::CurrentOrNull();
  if (!world) {  // no run to merge within
    vibrator.Vibrate(milliseconds);
    return;
  }
  auto& [timeVibrate, currentStrengthVibrate] = world->Local<Window>();
  const float now = Time::time();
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

}  // namespace hh::game
