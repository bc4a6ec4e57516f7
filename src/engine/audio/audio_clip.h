#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hh {

// A sound held in memory as mono float PCM. A clip may be given its samples, or a way to make
// them: then they are made on first use, so start-up only pays for what is heard.
class AudioClip {
 public:
  static constexpr int kFrequency = 44100;
  using Render = std::function<std::vector<float>()>;

  AudioClip(std::string name, std::vector<float> samples, int frequency = kFrequency);
  AudioClip(std::string name, Render render, int frequency = kFrequency);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int GetInstanceID() const { return id_; }
  // Makes the samples if they are not made yet; safe from any thread.
  const std::vector<float>& samples() const;
  int samplesCount() const { return int(samples().size()); }
  float length() const {
    if (knownSamples_ >= 0 && !loaded_) return float(knownSamples_) / float(frequency_);
    return float(samples().size()) / float(frequency_);
  }
  // How many samples the render will make, when its recipe says: asking the length then makes
  // nothing (a silent run only needs to know when a song ends).
  void SetKnownSamples(long count) { knownSamples_ = count; }
  bool loaded() const { return loaded_; }

 private:
  std::string name_;
  int frequency_;
  int id_;
  mutable Render render_;
  long knownSamples_ = -1;
  mutable std::vector<float> samples_;
  mutable std::once_flag once_;
  mutable std::atomic<bool> loaded_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace hh
