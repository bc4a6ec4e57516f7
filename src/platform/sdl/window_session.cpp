/*
 * Keeps the state shared between frames: the quit flag, the pause switch and the sound device
 * being opened. Begin starts the opening on another thread, and Poll, called each frame, collects
 * the result and puts it in the session, where SetPaused finds it.
 */
#include "platform/sdl/window_session.h"

#include <chrono>

#include <SDL.h>

#include "engine/base/log.h"
#include "platform/replay/app_state.h"

namespace hh::platform {

std::atomic<bool>& QuitSignalled() {
  static std::atomic<bool> flag{false};
  return flag;
}

void SetPaused(Session& s, bool paused) {
  if (s.paused == paused) return;
  s.paused = paused;
  if (s.audio) {
    // Unpaused before the fade in; going out, only the fade is asked for.
    if (!paused) s.audio->SetPaused(false);
    s.audio->FadeTo(paused ? 0 : 1, 0.5f);
  }
  if (!paused) s.resumed = true;
  Debug::Log(paused ? "Window: paused in the background" : "Window: back in the foreground");
  if (s.onPause)
    s.onPause(paused);
  else
    AnnounceAppState(paused);
}

void AudioOpener::Begin() {
  if (opening_.valid() || done_) return;
  opening_ = std::async(std::launch::async, [] {
    SdlMixerDevice::Opening opening = SdlMixerDevice::OpenDevice();
    SDL_TLSCleanup();  // SDL keeps its error text per thread and frees it only on threads it made
    return opening;
  });
}

void AudioOpener::Poll(Session& session) {
  // A zero wait only asks, so the frame never blocks; done_ then stops Begin from opening again
  // once get() empties the future.
  if (!opening_.valid() || opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  done_ = true;
  device_ = SdlMixerDevice::Start(opening_.get());
  session.audio = device_.get();
  // A device that arrives during a pause missed SetPaused's fade, so it is silenced here.
  if (device_ && session.paused) device_->FadeTo(0, 0);
}

}  // namespace hh::platform
