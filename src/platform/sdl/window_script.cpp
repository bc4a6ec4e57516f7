#include "platform/sdl/window_script.h"

#include <iostream>

#include <SDL.h>

#include "platform/frame_stats.h"
#include "platform/hooks.h"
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
  return Hooks().playScript(options, [&](FrameStats& stats) {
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
}

}  // namespace hh::platform
