#pragma once

#include <atomic>
#include <memory>
#include <string>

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

  // Open() in two halves, for a caller that cannot wait: without a card SDL may sit on its device
  // list for a tenth of a second. The first half may run on any thread and neither installs nor
  // logs anything; the second, on the game's thread, does what Open() does with the answer.
  struct Opening {
    std::unique_ptr<SdlMixerDevice> device;
    std::string warning;  // why there is no device
  };
  static Opening OpenDevice();
  static std::unique_ptr<SdlMixerDevice> Start(Opening opening);

  SoftwareMixer& mixer() { return mixer_; }

  // Glides everything heard to `level` (0..1) over `seconds`: the game going to the background
  // and coming back. Silent once faded all the way out, when the card can be paused.
  void FadeTo(float level, float seconds);
  bool silent() const { return target_.load() == 0 && level_.load() == 0; }
  void SetPaused(bool paused);

 private:
  SdlMixerDevice() = default;
  static void Callback(void* self, unsigned char* stream, int bytes);

  SoftwareMixer mixer_;
  std::atomic<float> target_{1}, level_{1}, step_{1};  // step: level change per frame
  unsigned device_ = 0;
  int channels_ = 2;
  bool initedSubsystem_ = false;
};

}  // namespace hh::platform
