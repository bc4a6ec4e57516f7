#include "platform/sdl/window_script.h"

#include <iostream>
#include <optional>

#include <SDL.h>

#include "platform/frame_stats.h"
#include "platform/hooks.h"
#include "platform/replay/recorded_session.h"
#include "platform/sdl/sdl_url_opener.h"
#include "platform/sdl/sdl_vibrator.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_events.h"
#include "platform/sdl/window_session.h"

namespace hh::platform {

int PlayScript(Window& window, const LaunchOptions& options) {
  if (!Hooks().playScript) {
    std::cerr << "hurryhome: this build cannot play a script\n";
    return 1;
  }
  Session session{window, nullptr};
  AudioOpener audio;
  bool shown = false;
  SdlVibrator vibrator;
  SdlUrlOpener urlOpener;
  // A script played in the window is a session like any other; a replay being watched is not.
  std::optional<RecordedSession> recorded;
  if (options.replay.empty()) {
    recorded.emplace(options, false);
    session.onPause = [&recorded](bool paused) { recorded->Pause(paused); };
    session.onReport = [&recorded] { recorded->WriteReport(); };
  }
  // A snapshot shows the window as it is, not the size a headless run would have been given.
  struct Restore {
    decltype(Hooks().snapshot) saved = Hooks().snapshot;
    ~Restore() { Hooks().snapshot = saved; }
  } restore;
  auto headlessSnapshot = restore.saved;
  if (headlessSnapshot)
    Hooks().snapshot = [&window, headlessSnapshot](const std::string& file, int width, int height) {
      if (window.pixelWidth() > 0 && window.pixelHeight() > 0) {
        width = window.pixelWidth();
        height = window.pixelHeight();
      }
      return headlessSnapshot(file, width, height);
    };
  const int code = Hooks().playScript(options, [&](FrameStats& stats) {
    if (!shown) window.Place(options);
    shown = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (!HandleEvent(e, session)) return false;
    if (QuitSignalled()) return false;
    window.Present(stats);
    audio.Begin();
    audio.Poll(session);
    return true;
  });
  if (recorded) recorded->Finish();
  return code;
}

}  // namespace hh::platform
