#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>

#include "platform/sdl/sdl_mixer_device.h"

namespace hh::platform {

class Window;

// Set by SIGTERM/SIGINT (and cleared when a window opens): the frame loops end at the next frame.
std::atomic<bool>& QuitSignalled();

// What the frame loop needs to know of the window between frames.
struct Session {
  Window& window;
  SdlMixerDevice* audio;
  bool paused = false;   // minimised, or sent to the background: no frame work at all
  bool resumed = false;  // came back since the last frame: the clock must not see the gap
  // Tells the game of a pause in place of AnnounceAppState (the recorder keeps it); and what F12
  // does: a bug report.
  std::function<void(bool paused)> onPause;
  std::function<void()> onReport;
};

// The game goes to the background and comes back: sound fades either way, and the game hears
// "ApplicationPause" (true going, false back), as a phone's app-state notice.
void SetPaused(Session& s, bool paused);

// The sound card is asked for once the first frame is up, from a thread of its own: without one,
// SDL may wait on its device list for a tenth of a second, and neither the first frame nor the
// ones after it should. The game's first sound comes seconds later; until the answer, it is silent.
class AudioOpener {
 public:
  void Begin();
  // Takes the answer on the game's thread once there is one.
  void Poll(Session& session);
  SdlMixerDevice* device() { return device_.get(); }

 private:
  // Declared first, so the card closes only after an open still under way has finished.
  std::unique_ptr<SdlMixerDevice> device_;
  std::future<SdlMixerDevice::Opening> opening_;
  bool done_ = false;
};

}  // namespace hh::platform
