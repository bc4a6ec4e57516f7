/*
 * Opens SDL's audio device and lets its audio thread pull sound from the mixer, scaled by a fade
 * level. OpenDevice makes a paused device; Start installs the mixer and sets it playing. The
 * game's thread sets the fade target and step, and the callback moves the level towards it.
 */
#include "platform/sdl/sdl_mixer_device.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"

namespace hh::platform {

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open() {
  return Start(OpenDevice());
}

SdlMixerDevice::Opening SdlMixerDevice::OpenDevice() {
  Opening out;
  // Owned from the start, so both failure returns destroy it, and the destructor undoes just the
  // steps that succeeded.
  std::unique_ptr<SdlMixerDevice> device(new SdlMixerDevice());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    out.warning = std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently";
    return out;
  }
  device->initedSubsystem_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = AudioClip::kFrequency;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlMixerDevice::Callback;
  // SDL keeps this raw pointer. It stays good while the unique_ptr is moved, because the object
  // itself does not move.
  want.userdata = device.get();
  // SDL converts to whatever the card wants, so the mixer always sees float stereo at our rate.
  device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device->device_ == 0) {
    // Here SDL_Init succeeds on ALSA without a card and only opening fails.
    out.warning =
        std::string("Audio: cannot open the sound device (") + SDL_GetError() + "); playing silently";
    return out;
  }
  device->channels_ = have.channels;
  out.device = std::move(device);
  return out;
}

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Start(Opening opening) {
  if (!opening.device) {
    Debug::LogWarning(opening.warning);
    return nullptr;
  }
  // SDL opens a device paused, so the mixer is in place before the first callback runs.
  Mixer::Install(&opening.device->mixer_);
  SDL_PauseAudioDevice(opening.device->device_, 0);
  return std::move(opening.device);
}

SdlMixerDevice::~SdlMixerDevice() {
  if (device_) {
    // The mixer is uninstalled before the device closes, and closing ends the callbacks before
    // mixer_ is destroyed. A device that did not open leaves the installed mixer alone.
    Mixer::Install(nullptr);
    SDL_CloseAudioDevice(device_);
  }
  if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerDevice::FadeTo(float level, float seconds) {
  level = std::clamp(level, 0.0f, 1.0f);
  // The step is sized for the full range: 1 to 0 takes `seconds`, 0.5 to 0 half as long. Zero or
  // negative seconds jump within one frame.
  step_ = seconds > 0 ? 1.0f / (seconds * float(AudioClip::kFrequency)) : 1.0f;
  target_ = level;
}

void SdlMixerDevice::SetPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlMixerDevice::Callback(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<SdlMixerDevice*>(self);
  // Stereo floats take 8 bytes a frame, so 8192 bytes are 1024 frames.
  const int frames = bytes / int(sizeof(float)) / device->channels_;
  float* out = reinterpret_cast<float*>(stream);
  device->mixer_.Mix(out, frames, device->channels_);
  // Read once per block, so a new fade starts with the next block.
  const float target = device->target_, step = device->step_;
  float level = device->level_;
  if (level == 1 && target == 1) return;
  for (int f = 0; f < frames; ++f) {
    // The min and max stop the level exactly on the target, which silent() relies on when it
    // compares with 0.
    level = level < target ? std::min(target, level + step) : std::max(target, level - step);
    for (int c = 0; c < device->channels_; ++c) out[f * device->channels_ + c] *= level;
  }
  device->level_ = level;
}

}  // namespace hh::platform
