#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class Object;
}

namespace hh::game {

// Music, effects and the medium channel (walking, drawing). Silent until the audio lands:
// callers go through SoundManager::instance() and skip the call when it is empty.
class SoundManager : public Component {
 public:
  static SoundManager* instance() { return instance_.get(); }
  // Creates the manager under `parent` once; nothing while there is no "SoundManager" template.
  static void InitInstance(Object* parent);

  void PlaySound(const std::string& /*name*/, bool /*loop*/ = false, float /*delay*/ = 0,
                 float /*volumeScale*/ = 1) {}
  void PlaySoundMedium(const std::string& /*name*/, bool /*loop*/, float /*volumeScale*/ = 1) {}
  void PauseSoundMedium() {}
  void ResumeSoundMedium() {}
  void StopSoundMedium() {}
  void PlayBGMusic(const std::string& /*name*/, bool /*loop*/, bool /*overrideMode*/) {}

 private:
  static inline Handle<SoundManager> instance_;
};

}  // namespace hh::game
