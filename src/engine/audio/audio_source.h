#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/scene/component.h"

namespace hh {

// Plays clips on the installed mixer: one main clip (Play, Pause, UnPause, Stop) plus any number of
// one-shots layered over it. Disabling the component silences it.
class AudioSource : public Component {
 public:
  const AudioClipPtr& clip() const { return clip_; }
  // Takes effect at the next Play; what plays now goes on.
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // The channel named in trace records; the object's name unless set.
  const std::string& channel() const { return channel_.empty() ? name() : channel_; }
  void SetChannel(std::string channel) { channel_ = std::move(channel); }

  // The clip from its beginning, replacing what the main clip was doing.
  void Play();
  // The clip once, over whatever plays, at volume × volumeScale.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  // The main clip and every one-shot.
  void Stop();
  // The main clip is playing and not paused.
  bool isPlaying() const;
  // Seconds into the main clip.
  float time() const;

  void OnDisable() override { Stop(); }

 private:
  AudioClipPtr clip_;
  AudioClipPtr playing_;  // the clip the main voice was started with
  bool loop_ = false;
  float volume_ = 1;
  std::string channel_;
  Mixer::Voice voice_ = 0;
  bool paused_ = false;
  std::vector<Mixer::Voice> oneShots_;
};

}  // namespace hh
