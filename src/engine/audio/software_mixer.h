#pragma once

#include <mutex>
#include <vector>

#include "engine/audio/mixer.h"

namespace hh {

// Mixes the playing voices into an interleaved float buffer. The device calls Mix from its own
// thread; everything else comes from the main thread, hence the lock.
class SoftwareMixer : public Mixer {
 public:
  void Stop(Voice voice) override;
  void SetPaused(Voice voice, bool paused) override;
  void SetVolume(Voice voice, float volume) override;
  void SetLoop(Voice voice, bool loop) override;
  bool IsAlive(Voice voice) const override;
  float Position(Voice voice) const override;

  // Fills `frames` frames of `channels` interleaved samples, overwriting `out`.
  void Mix(float* out, int frames, int channels);
  size_t voiceCount() const;

  // Volume changes glide over this many frames, so fades and stops never click.
  static constexpr int kRampFrames = 256;

 protected:
  Voice Start(const AudioClipPtr& clip, float volume, bool loop) override;

 private:
  struct VoiceState {
    Voice id;
    AudioClipPtr clip;
    size_t position = 0;
    float volume = 1;
    float gain = 0;  // what is heard now; glides towards volume
    bool loop = false;
    bool paused = false;
    bool stopping = false;  // gliding to silence before it goes
  };
  VoiceState* Find(Voice voice);
  const VoiceState* Find(Voice voice) const;

  mutable std::mutex mutex_;
  std::vector<VoiceState> voices_;
  std::vector<float> scratch_;
  Voice next_ = 1;
};

// Keeps a mix inside [-1, 1] without the hard edge of clipping.
float SoftClip(float x);

}  // namespace hh
