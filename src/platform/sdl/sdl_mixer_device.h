#pragma once

#include <memory>

#include "engine/audio/software_mixer.h"

namespace hh::platform {

// The sound card, fed by our software mixer from SDL's audio thread.
class SdlMixerDevice {
 public:
  ~SdlMixerDevice();
  SdlMixerDevice(const SdlMixerDevice&) = delete;
  SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

  // Opens the default device and installs its mixer. When there is no device (no sound card, no
  // sound server) it logs one line, leaves the silent mixer in place and returns nullptr.
  static std::unique_ptr<SdlMixerDevice> Open();

  SoftwareMixer& mixer() { return mixer_; }

 private:
  SdlMixerDevice() = default;
  static void Callback(void* self, unsigned char* stream, int bytes);

  SoftwareMixer mixer_;
  unsigned device_ = 0;
  int channels_ = 2;
  bool initedSubsystem_ = false;
};

}  // namespace hh::platform
