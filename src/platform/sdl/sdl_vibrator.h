#pragma once

#include <cstdint>

#include "engine/sdk/vibrator.h"

struct _SDL_GameController;

namespace hh::platform {

// Rumbles the first game controller that can; without one it only writes the trace record.
// It is the installed vibrator while it lives.
class SdlVibrator : public sdk::Vibrator {
 public:
  SdlVibrator();
  ~SdlVibrator() override;
  SdlVibrator(const SdlVibrator&) = delete;
  SdlVibrator& operator=(const SdlVibrator&) = delete;

  void Vibrate(int64_t milliseconds) override;
  void Cancel() override;

 private:
  _SDL_GameController* controller_ = nullptr;
  bool inited_ = false;
};

}  // namespace hh::platform
