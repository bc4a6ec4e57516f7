/*
 * Gives a clip its samples either at construction or from a render function run once, on the first
 * call to samples().
 */
#include "engine/audio/audio_clip.h"

#include <atomic>

namespace hh {
namespace {
std::atomic<int> g_nextId{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)), frequency_(frequency), id_(g_nextId++), samples_(std::move(samples)) {
  // Uses up the once flag, so samples() returns these samples untouched.
  std::call_once(once_, [this] { loaded_ = true; });
}

AudioClip::AudioClip(std::string name, Render render, int frequency)
    : name_(std::move(name)), frequency_(frequency), id_(g_nextId++), render_(std::move(render)) {}

const std::vector<float>& AudioClip::samples() const {
  std::call_once(once_, [this] {
    if (render_) samples_ = render_();
    // Frees whatever the render captured.
    render_ = nullptr;
    loaded_ = true;
  });
  return samples_;
}

}  // namespace hh
