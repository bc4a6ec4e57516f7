#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/world.h"

namespace hh {
class Object;
}

namespace hh::game {

class AudioClipsHolder;

// All of the game's sound: the music channel with its fades, the effects channel with its repeat
// guard, and the medium channel for the looping activity sounds.
class SoundManager : public Component {
 public:
  // Set only by InitInstance.
  static inline WorldSlot<SoundManager> instance;

  // How InitInstance spawns a resource template in the current run (its world keeps it); the game
  // manager points it at its own SpawnAsset. Unset, the template is instantiated directly.
  using SpawnAsset = std::function<Object*(const std::string& path)>;
  static SpawnAsset& spawnAsset();

  // Creates the manager from the "SoundManager" template under `parent`, once.
  static void InitInstance(Object* parent);

  Handle<AudioSource> bgMusic;
  Handle<AudioSource> sound;
  Handle<AudioSource> sound_medium;
  std::string bgMusicName;
  std::map<int, float> _startTimes;
  static constexpr float MIN_INTERVAL = 0.1f;
  bool fadeInning = false;
  bool fadeOuting = false;
  float fadeInOutTimeMax = 1;
  float fadeInOutTime = 0;
  Handle<AudioClipsHolder> audioClipHolder;

  static constexpr float kMusicVolume = 0.5f;

  void PlayBGMusic(const std::string& name, bool loop, bool overrideMode);
  void StopBGMusic();
  void ResumeBGMusic();
  void PlaySound(const std::string& name, bool loop = false, float delay = 0, float volumeScale = 1);
  void PlaySound(const AudioClipPtr& clip, bool loop = false, float delay = 0, float volumeScale = 1);
  void PlaySoundMedium(const std::string& name, bool loop, float volumeScale = 1);
  void PauseSoundMedium();
  void ResumeSoundMedium();
  void StopSoundMedium();
  AudioClipPtr GetCatchedAudioClip(const std::string& name) const;

  // The "ChangeMusic" listener: music switched on or off in the settings.
  void OnChangeMusic(bool on);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};

// Registers the "SoundManager" and "MainSound" templates. The clips come from the audio library.
void RegisterSoundTemplates();

}  // namespace hh::game
