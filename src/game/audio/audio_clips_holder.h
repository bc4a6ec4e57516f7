#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace hh::game {

// The effect clip table, carried by the "MainSound" template.
class AudioClipsHolder : public Component {
 public:
  std::vector<AudioClipPtr> soundList;
  std::unordered_map<std::string, AudioClipPtr> audioPool;

  void Awake() override;
  // The clip under `name`, or nullptr.
  AudioClipPtr TryGetAudioClip(const std::string& name) const;
};

}  // namespace hh::game
