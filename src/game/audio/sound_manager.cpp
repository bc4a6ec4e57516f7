/*
 * Plays the game's music and effects through three audio sources: music, effects and a medium
 * channel. RegisterSoundTemplates has to run before InitInstance, which spawns the manager from
 * its template unless the world supplies a spawner; Awake then spawns the clip table. The music
 * calls only set flags and a shared timer, and Update carries out the fades frame by frame.
 * Effects are looked up by name in the clip table, while music is loaded by path. The user's music
 * and sound settings are checked whenever something is about to start.
 */
#include "game/audio/sound_manager.h"

#include <algorithm>

#include "engine/audio/audio_library.h"
#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/time/sequence.h"
#include "engine/time/time.h"
#include "game/audio/audio_clips_holder.h"
#include "game/core/event_variables.h"
#include "game/profile/user_config.h"

namespace hh::game {
namespace {

// Kept per world. An empty function means that Spawn falls back to the registered templates.
struct Spawner {
  SoundManager::SpawnAsset spawn;
};

Object* Spawn(const std::string& path) {
  if (World* world = World::CurrentOrNull())
    if (const auto& spawn = world->Local<Spawner>().spawn) return spawn(path);
  return Instantiate(Resources::Load(path));
}

}  // namespace

// Returns a reference so the caller can assign a spawner. It asks for the current world outright,
// whereas Spawn also copes with having none.
SoundManager::SpawnAsset& SoundManager::spawnAsset() {
  return World::Current().Local<Spawner>().spawn;
}

void SoundManager::InitInstance(Object* parent) {
  // Later calls do nothing, so the first parent given is the one that stays.
  if (instance) return;
  Object* spawned = Spawn("SoundManager");
  SoundManager* manager = spawned ? spawned->GetComponent<SoundManager>() : nullptr;
  if (!manager) {
    Debug::LogError("Sound: the \"SoundManager\" template is missing; the game stays silent");
    return;
  }
  instance = manager;
  spawned->SetParent(parent, true);
}

void SoundManager::Awake() {
  // Subscribed before the clip table is spawned, so the music switch works even if the table is
  // missing.
  EventBus::AddListener(this, EventVariables::ChangeMusic,
                        [this] { OnChangeMusic(EventBus::GetBool(EventVariables::ChangeMusic)); });
  Object* table = Spawn("MainSound");
  if (!table) {
    Debug::LogError("Sound: the \"MainSound\" clip table is missing; effects stay silent");
    return;
  }
  table->SetParent(gameObject(), true);
  audioClipHolder = table->GetComponent<AudioClipsHolder>();
}

void SoundManager::OnDestroy() {
  // The listener captures this object, so it must not outlive it.
  EventBus::RemoveListener(this, EventVariables::ChangeMusic);
}

void SoundManager::OnChangeMusic(bool on) {
  if (on)
    ResumeBGMusic();
  else
    StopBGMusic();
}

// Asking for the track that is already playing, with no fade-out under way, updates only the loop
// flag. A new name, a stopped track or a running fade-out makes it start again from silence.
void SoundManager::PlayBGMusic(const std::string& name, bool loop, bool /*overrideMode*/) {
  if (!bgMusic) return;
  bool mustStart;
  if (name != bgMusicName) {
    bgMusic->SetClip(AudioLibrary::Load("Musics/" + name));
    mustStart = true;
  } else {
    mustStart = !bgMusic->isPlaying();
  }
  if (fadeOuting) {
    fadeOuting = false;
    fadeInOutTime = 0;
    mustStart = true;
  }
  // Stored even when music is switched off, so that ResumeBGMusic knows which track to start once
  // it is switched on.
  bgMusicName = name;
  bgMusic->SetLoop(loop);
  if (mustStart && UserConfig::Instance().Music()) {
    // Starts silent; Update raises the volume from here.
    bgMusic->SetVolume(0);
    bgMusic->Play();
    fadeInning = true;
    fadeInOutTime = 0;
  }
}

void SoundManager::StopBGMusic() {
  if (!bgMusic || fadeOuting || !bgMusic->isPlaying()) return;
  // The track keeps playing until Update finishes the fade and stops it.
  fadeOuting = true;
  fadeInOutTime = 0;
  bgMusic->SetVolume(kMusicVolume);
}

void SoundManager::ResumeBGMusic() {
  // A fade-out still running is left for PlayBGMusic to cancel: that is what restarts the
  // track. Clearing it first would leave a fading track playing on, silent, for good.
  if (bgMusicName.empty()) {
    // No track has been requested yet, so there is nothing to restart.
    fadeOuting = false;
    return;
  }
  PlayBGMusic(bgMusicName, bgMusic ? bgMusic->loop() : true, true);
}

void SoundManager::Update() {
  if (!bgMusic) return;
  const float dt = Time::deltaTime();
  if (fadeOuting) {
    // Both fades use the same timer, so a fade-out ends any fade-in before it advances the time.
    fadeInning = false;
    fadeInOutTime += dt;
    if (fadeInOutTime < fadeInOutTimeMax) {
      bgMusic->SetVolume(std::max(0.0f, kMusicVolume - fadeInOutTime / fadeInOutTimeMax));
    } else {
      fadeOuting = false;
      bgMusic->SetVolume(0);
      // A stopped source no longer counts as playing, which is what lets a later request for the
      // same track start it again.
      bgMusic->Stop();
    }
  }
  if (fadeInning) {
    fadeInOutTime += dt;
    if (fadeInOutTime < fadeInOutTimeMax) {
      // Rises in a straight line: halfway through the time the volume is half of kMusicVolume.
      bgMusic->SetVolume(kMusicVolume * fadeInOutTime / fadeInOutTimeMax);
    } else {
      fadeInning = false;
      bgMusic->SetVolume(kMusicVolume);
    }
  }
}

AudioClipPtr SoundManager::GetCatchedAudioClip(const std::string& name) const {
  return audioClipHolder ? audioClipHolder->TryGetAudioClip(name) : nullptr;
}

void SoundManager::PlaySound(const std::string& name, bool loop, float delay, float volumeScale) {
  AudioClipPtr clip = GetCatchedAudioClip(name);
  // An unknown name is ignored without a log entry.
  if (!clip) return;
  PlaySound(clip, loop, delay, volumeScale);
}

void SoundManager::PlaySound(const AudioClipPtr& clip, bool loop, float delay, float volumeScale) {
  if (!UserConfig::Instance().Sound() || !clip || !sound) return;
  sound->SetLoop(loop);
  if (delay > 0) {
    // The delayed start passes through this method again, so the sound setting and the minimum
    // interval are checked when the clip is due.
    StartSequence(this).WaitRealtime(delay).Then(
        [this, clip, volumeScale] { PlaySound(clip, false, 0, volumeScale); });
    return;
  }
  const float now = Time::time();
  // Start times are kept per clip, so different clips never hold each other back. Two requests for
  // one clip in the same frame differ by 0 seconds, and the second is dropped.
  auto [entry, added] = _startTimes.try_emplace(clip->GetInstanceID(), 0.0f);
  if (!(now - entry->second > MIN_INTERVAL)) {
    // A clip's first start at the very beginning of the clock still plays.
    if (!added) return;
  }
  // Only starts that pass the check are recorded; dropped requests do not lengthen the wait.
  entry->second = now;
  if (loop) {
    sound->SetClip(clip);
    sound->Play();
  } else {
    sound->PlayOneShot(clip, volumeScale);
  }
}

// Has no delay and no minimum interval, so quick repeats are all passed on to the source.
void SoundManager::PlaySoundMedium(const std::string& name, bool loop, float volumeScale) {
  AudioClipPtr clip = GetCatchedAudioClip(name);
  if (!clip || !UserConfig::Instance().Sound() || !sound_medium) return;
  sound_medium->SetLoop(loop);
  if (loop) {
    // A loop takes over the source and its volume, whereas a one-shot carries its own volume
    // scale.
    sound_medium->SetVolume(volumeScale);
    sound_medium->SetClip(clip);
    sound_medium->Play();
  } else {
    sound_medium->PlayOneShot(clip, volumeScale);
  }
}

void SoundManager::PauseSoundMedium() {
  if (sound_medium) sound_medium->Pause();
}

void SoundManager::ResumeSoundMedium() {
  if (sound_medium) sound_medium->UnPause();
}

void SoundManager::StopSoundMedium() {
  if (!sound_medium) return;
  sound_medium->SetLoop(false);
  // Unlike a pause this lets go of the clip, so the next loop has to come from PlaySoundMedium.
  sound_medium->SetClip(nullptr);
  sound_medium->Stop();
}

// Only stores the builders; the objects are made when a template is loaded.
void RegisterSoundTemplates() {
  Resources::Register("SoundManager", [] {
    auto root = Object::NewDetached("SoundManager");
    auto* manager = root->AddComponent<SoundManager>();
    auto channel = [&](const char* child, const char* name, float volume, bool loop) {
      // Each source sits on a child of the root, and the manager just keeps a pointer to it.
      auto* source = root->CreateChild(child)->AddComponent<AudioSource>();
      source->SetChannel(name);
      source->SetVolume(volume);
      source->SetLoop(loop);
      return source;
    };
    manager->bgMusic = channel("Music", "music", SoundManager::kMusicVolume, true);
    manager->sound = channel("Sound", "effect", 1, false);
    manager->sound_medium = channel("SoundMedium", "medium", 1, true);
    return root;
  });
  Resources::Register("MainSound", [] {
    auto root = Object::NewDetached("MainSound");
    // The list has to be filled before the holder's Awake, which builds its name lookup from it
    // once.
    auto* holder = root->AddComponent<AudioClipsHolder>();
    for (const std::string& path : AudioLibrary::List("Sounds"))
      holder->soundList.push_back(AudioLibrary::Load(path));
    return root;
  });
}

}  // namespace hh::game
