#pragma once

#include <unordered_map>

#include "engine/audio/mixer.h"

namespace hh {

// A mixer without a device: voices advance with the real-time clock and are never heard. Headless
// runs and machines without a sound card use it, so sounds still end when they should.
class NullMixer : public Mixer {
 public:
  void Stop(Voice voice) override;
  void SetPaused(Voice voice, bool paused) override;
  void SetVolume(Voice voice, float volume) override;
  void SetLoop(Voice voice, bool loop) override;
  bool IsAlive(Voice voice) const override;
  float Position(Voice voice) const override;
  float Volume(Voice voice) const;

 protected:
  Voice Start(const AudioClipPtr& clip, float volume, bool loop) override;

 private:
  struct State {
    float length = 0;
    float startedAt = 0;  // clock time at which the clip position was 0
    float pausedPosition = 0;
    bool paused = false;
    bool loop = false;
    float volume = 1;
  };
  float Elapsed(const State& s) const;
  void Forget(Voice voice);

  std::unordered_map<Voice, State> voices_;
  Voice next_ = 1;
};

}  // namespace hh
