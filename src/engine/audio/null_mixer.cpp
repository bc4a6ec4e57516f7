/*
 * Plays nothing: each voice is a record set against the unscaled clock, and its place in the clip
 * is worked out on demand from the time passed since its start. An ended voice stays in the map
 * until Stop or the next Start removes it, so the pause, loop and position calls ask IsAlive
 * first.
 */
#include "engine/audio/null_mixer.h"

#include <cmath>

#include "engine/time/time.h"

namespace hh {

Mixer::Voice NullMixer::Start(const AudioClipPtr& clip, float volume, bool loop) {
  // Voices that ended are dropped here, so a long run does not collect them.
  for (auto it = voices_.begin(); it != voices_.end();)
    it = IsAlive(it->first) ? std::next(it) : voices_.erase(it);
  const Voice id = next_++;
  voices_[id] = State{clip->length(), Time::unscaledTime(), 0, false, loop, volume};
  return id;
}

float NullMixer::Elapsed(const State& s) const {
  return s.paused ? s.pausedPosition : Time::unscaledTime() - s.startedAt;
}

void NullMixer::Stop(Voice voice) {
  voices_.erase(voice);
}

void NullMixer::SetPaused(Voice voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused == paused || !IsAlive(voice)) return;
  State& s = it->second;
  // Elapsed picks its source by the paused flag, so both branches must run before the flag
  // changes.
  if (paused) {
    s.pausedPosition = Elapsed(s);
  } else {
    // Paused at 2 s and resumed when the clock reads 10, the voice now counts from 8.
    s.startedAt = Time::unscaledTime() - s.pausedPosition;
  }
  s.paused = paused;
}

void NullMixer::SetVolume(Voice voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullMixer::SetLoop(Voice voice, bool loop) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !IsAlive(voice)) return;
  State& s = it->second;
  // At 7 s into a looping 3 s clip the place is 1 s; left at 7, the voice would count as ended
  // once the loop flag clears.
  if (s.loop && !loop && s.length > 0) {
    // Carry on from where the loop is now, playing to the end once.
    const float position = std::fmod(Elapsed(s), s.length);
    if (s.paused)
      s.pausedPosition = position;
    else
      s.startedAt = Time::unscaledTime() - position;
  }
  s.loop = loop;
}

bool NullMixer::IsAlive(Voice voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  const State& s = it->second;
  return s.loop || Elapsed(s) < s.length;
}

float NullMixer::Position(Voice voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !IsAlive(voice)) return 0;
  const State& s = it->second;
  const float e = Elapsed(s);
  return s.loop && s.length > 0 ? std::fmod(e, s.length) : e;
}

float NullMixer::Volume(Voice voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0 : it->second.volume;
}

}  // namespace hh
