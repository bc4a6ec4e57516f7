/*
 * Sums the voices into one scratch buffer, soft-clips the sum and copies it to each output
 * channel. The control methods only set flags and targets under the mutex; Mix then moves every
 * voice's gain towards its target and drops the voices that are done. A stopped voice is gone for
 * Find at once, yet stays in the list until its gain reaches zero.
 */
#include "engine/audio/software_mixer.h"

#include <algorithm>
#include <cmath>

namespace hh {

float SoftClip(float x) {
  constexpr float kKnee = 0.8f;
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  // Above the knee, tanh squeezes the excess into the last 0.2, starting at slope 1 so there is no
  // corner. An input of 1.0 comes out near 0.952.
  const float shaped = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
  return x < 0 ? -shaped : shaped;
}

Mixer::Voice SoftwareMixer::Start(const AudioClipPtr& clip, float volume, bool loop) {
  clip->samples();  // made here on the main thread, never in the device callback
  std::lock_guard lock(mutex_);
  const Voice id = next_++;
  // A voice starts at full gain: a clip begins at its own attack, and a fade starts at volume 0.
  voices_.push_back(VoiceState{id, clip, 0, volume, volume, loop, false, false});
  return id;
}

// Call with the mutex held and drop the pointer before releasing it: Start and Mix can move the
// elements of voices_.
SoftwareMixer::VoiceState* SoftwareMixer::Find(Voice voice) {
  for (auto& v : voices_)
    if (v.id == voice && !v.stopping) return &v;
  return nullptr;
}
const SoftwareMixer::VoiceState* SoftwareMixer::Find(Voice voice) const {
  for (auto& v : voices_)
    if (v.id == voice && !v.stopping) return &v;
  return nullptr;
}

void SoftwareMixer::Stop(Voice voice) {
  std::lock_guard lock(mutex_);
  if (auto* v = Find(voice)) v->stopping = true;
}

void SoftwareMixer::SetPaused(Voice voice, bool paused) {
  std::lock_guard lock(mutex_);
  if (auto* v = Find(voice)) v->paused = paused;
}

void SoftwareMixer::SetVolume(Voice voice, float volume) {
  std::lock_guard lock(mutex_);
  if (auto* v = Find(voice)) v->volume = volume;
}

void SoftwareMixer::SetLoop(Voice voice, bool loop) {
  std::lock_guard lock(mutex_);
  if (auto* v = Find(voice)) v->loop = loop;
}

bool SoftwareMixer::IsAlive(Voice voice) const {
  std::lock_guard lock(mutex_);
  return Find(voice) != nullptr;
}

float SoftwareMixer::Position(Voice voice) const {
  std::lock_guard lock(mutex_);
  const auto* v = Find(voice);
  return v ? float(v->position) / float(v->clip->frequency()) : 0;
}

size_t SoftwareMixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void SoftwareMixer::Mix(float* out, int frames, int channels) {
  std::lock_guard lock(mutex_);
  scratch_.assign(size_t(frames), 0.0f);
  // The step is absolute: going from 1 to 0 takes 256 frames, from 1 to 0.5 only 128.
  constexpr float kStep = 1.0f / kRampFrames;
  for (auto& v : voices_) {
    const auto& pcm = v.clip->samples();
    const size_t n = pcm.size();
    // A paused voice keeps its place but glides to silence like a stopping one.
    const bool silent = v.stopping || v.paused;
    for (int i = 0; i < frames; ++i) {
      const float target = silent ? 0.0f : v.volume;
      if (v.gain < target)
        v.gain = std::min(target, v.gain + kStep);
      else if (v.gain > target)
        v.gain = std::max(target, v.gain - kStep);
      // Leaves before position advances, so a paused voice resumes where its fade ended.
      if (silent && v.gain == 0) break;
      if (v.position >= n) {
        if (!v.loop || n == 0) break;
        v.position = 0;
      }
      scratch_[size_t(i)] += pcm[v.position++] * v.gain;
    }
  }
  // A looping voice may end a call with position at the clip's length; it is kept, and the next
  // call wraps it to 0.
  std::erase_if(voices_, [](const VoiceState& v) {
    return (v.stopping && v.gain == 0) || (!v.loop && v.position >= v.clip->samples().size());
  });
  for (int i = 0; i < frames; ++i) {
    const float s = SoftClip(scratch_[size_t(i)]);
    for (int c = 0; c < channels; ++c) out[size_t(i) * size_t(channels) + size_t(c)] = s;
  }
}

}  // namespace hh
