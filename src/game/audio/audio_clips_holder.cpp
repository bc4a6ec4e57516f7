#include "game/audio/audio_clips_holder.h"

namespace hh::game {

void AudioClipsHolder::Awake() {
  audioPool.clear();
  // The first clip of a name wins; names in the list are meant to be unique.
  for (const auto& clip : soundList)
    if (clip) audioPool.emplace(clip->name(), clip);
}

AudioClipPtr AudioClipsHolder::TryGetAudioClip(const std::string& name) const {
  auto it = audioPool.find(name);
  return it == audioPool.end() ? nullptr : it->second;
}

}  // namespace hh::game
