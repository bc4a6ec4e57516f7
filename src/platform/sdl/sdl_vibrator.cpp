#include "platform/sdl/sdl_vibrator.h"

#include <algorithm>

#include <SDL.h>

namespace hh::platform {

SdlVibrator::SdlVibrator() {
  sdk::Vibrator::Install(this);
  inited_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!inited_) return;
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
    if (!SDL_IsGameController(i)) continue;
    controller_ = SDL_GameControllerOpen(i);
  }
  // Controllers are looked for once, here. Without one the subsystem would only cost: every
  // pump of the window's events would poll for devices.
  if (!controller_) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    inited_ = false;
  }
}

SdlVibrator::~SdlVibrator() {
  if (&sdk::Vibrator::Current() == this) sdk::Vibrator::Install(nullptr);
  if (controller_) SDL_GameControllerClose(controller_);
  if (inited_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlVibrator::Vibrate(int64_t milliseconds) {
  sdk::Vibrator::Vibrate(milliseconds);
  if (!controller_ || milliseconds <= 0) return;
  // Capped at ten seconds: 60000 becomes 10000.
  const auto ms = Uint32(std::min<int64_t>(milliseconds, 10000));
  SDL_GameControllerRumble(controller_, 0x6000, 0xA000, ms);
}

void SdlVibrator::Cancel() {
  if (controller_) SDL_GameControllerRumble(controller_, 0, 0, 0);
}

}  // namespace hh::platform
