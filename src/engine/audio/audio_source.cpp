/*
 * Drives one main voice and a list of one-shot voices on the current mixer. Voice 0 means nothing
 * was started, and a voice that ran out keeps its id here, so liveness is asked of the mixer.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

namespace hh {

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_) Mixer::Current().SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // Only the main voice follows; one-shots keep the volume they started with.
  if (voice_) Mixer::Current().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  Mixer& mixer = Mixer::Current();
  if (voice_) mixer.Stop(voice_);
  voice_ = 0;
  paused_ = false;
  playing_ = clip_;
  // The old voice is already stopped, so a missing clip or disabled component leaves silence.
  if (!clip_ || !isActiveAndEnabled()) return;
  voice_ = mixer.Play(clip_, volume_, loop_, channel());
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  Mixer& mixer = Mixer::Current();
  // Drops finished one-shots, so the list does not grow with every sound played.
  std::erase_if(oneShots_, [&](Mixer::Voice v) { return !mixer.IsAlive(v); });
  // A volume of 0.8 scaled by 1.5 gives 1.2 and plays at 1.
  oneShots_.push_back(mixer.Play(clip, std::clamp(volume_ * volumeScale, 0.0f, 1.0f), false, channel()));
}

void AudioSource::Pause() {
  Mixer& mixer = Mixer::Current();
  if (voice_ && !paused_ && mixer.IsAlive(voice_)) {
    mixer.SetPaused(voice_, true);
    paused_ = true;
    TraceSound(channel(), "pause", playing_->name());
  }
}

void AudioSource::UnPause() {
  Mixer& mixer = Mixer::Current();
  if (voice_ && paused_ && mixer.IsAlive(voice_)) {
    mixer.SetPaused(voice_, false);
    TraceSound(channel(), "resume", playing_->name());
  }
  paused_ = false;
}

void AudioSource::Stop() {
  Mixer& mixer = Mixer::Current();
  if (voice_) {
    // A clip that already ran out gets no stop record.
    if (mixer.IsAlive(voice_)) TraceSound(channel(), "stop", playing_->name());
    mixer.Stop(voice_);
  }
  for (Mixer::Voice v : oneShots_) mixer.Stop(v);
  oneShots_.clear();
  voice_ = 0;
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  return voice_ && !paused_ && Mixer::Current().IsAlive(voice_);
}

float AudioSource::time() const {
  return voice_ ? Mixer::Current().Position(voice_) : 0;
}

}  // namespace hh
