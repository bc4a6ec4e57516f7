#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

namespace hh {

// Where audio sources send their sounds. A voice is one clip playing; its id stays valid (and
// simply reads as not alive) after it ends. The installed mixer is the SDL device in the window,
// a silent clock-driven one otherwise.
class Mixer {
 public:
  using Voice = uint32_t;  // 0 is no voice

  virtual ~Mixer() = default;

  // Starts `clip` from its beginning and writes a "sound" trace record for `channel`.
  Voice Play(const AudioClipPtr& clip, float volume, bool loop, const std::string& channel);
  virtual void Stop(Voice voice) = 0;
  virtual void SetPaused(Voice voice, bool paused) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  virtual void SetLoop(Voice voice, bool loop) = 0;
  // Started, not stopped and not run to its end. A paused voice is alive.
  virtual bool IsAlive(Voice voice) const = 0;
  // Seconds into the clip.
  virtual float Position(Voice voice) const = 0;

  static Mixer& Current();
  // nullptr goes back to the silent mixer. The caller keeps ownership.
  static void Install(Mixer* mixer);

 protected:
  virtual Voice Start(const AudioClipPtr& clip, float volume, bool loop) = 0;
};

// Writes a sound record when a trace sink is installed: op "play", "pause", "resume" or "stop".
void TraceSound(const std::string& channel, const char* op, const std::string& name);

}  // namespace hh
