#include "platform/sdl/live_loop.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/skeleton/skeleton_player.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "platform/frame_stats.h"
#include "platform/hooks.h"
#include "platform/replay/recorded_session.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/sdl_url_opener.h"
#include "platform/sdl/sdl_vibrator.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_events.h"
#include "platform/sdl/window_session.h"

namespace hh::platform {

namespace {

// 1 while a window is open; still 1 at the next start means the last one never closed.
constexpr const char* kSessionOpenKey = "WindowSessionOpen";

// What the player does, or the window undergoes, that may start something moving.
bool Stirs(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_WINDOWEVENT:
      return true;
    default:
      return false;
  }
}

// A finger or the mouse button held, or a tween under way.
bool Busy(Engine& engine) {
  if (Input::touchCount() > 0 || Input::GetMouseButton(0)) return true;
  const TweenSystem* tweens = engine.world().system<TweenSystem>();
  return tweens && tweens->count() > 0;
}

}  // namespace

int PlayLive(Window& window, const LaunchOptions& options) {
  std::atomic<bool>& quitRequested = QuitSignalled();
  int code = 0;
  // Sound and rumble live as long as the window; without a sound card the game plays silent.
  AudioOpener audio;
  Session session{window, nullptr};
  FrameStats stats(options.stats);
  SdlVibrator vibrator;
  SdlUrlOpener urlOpener;
  // Kept from the start, for a bug report or --record; it is finished before the game goes.
  RecordedSession recorded(options, true);
  session.onPause = [&recorded](bool paused) { recorded.Pause(paused); };
  session.onReport = [&recorded] { recorded.WriteReport(); };
  Engine engine;
  if (Hooks().start) {
    if (std::string error = Hooks().start(options); !error.empty()) {
      std::cerr << "hurryhome: " << error << "\n";
      code = 1;
      quitRequested = true;
    }
  }

  // The preferences are open now: the window comes back as it was left, and a session that
  // never reached its end is noted (everything it saved was committed as it went).
  if (PlayerPrefs::GetInt(kSessionOpenKey) == 1)
    Debug::LogWarning("Window: the last session did not close cleanly; what it saved is kept");
  PlayerPrefs::SetInt(kSessionOpenKey, 1);
  window.Place(options);
  FramePacer pacer(Time::targetFrameRate());
  const double frequency = double(SDL_GetPerformanceFrequency());
  auto now = [&] { return double(SDL_GetPerformanceCounter()) / frequency; };
  double last = now();
  bool running = !quitRequested;
  // A still screen steps on the idle beat: its frames between would show nothing new.
  CalmWatch calm;
  bool stirred = false;  // by input since the last frame
  // A calm wait that ran out has just looked for events and found none: looking again at once
  // would only cost a round of the window system's queues.
  bool looked = false;
  while (running && !quitRequested) {
    SDL_Event e;
    while (running && !looked && SDL_PollEvent(&e)) {
      stirred = stirred || Stirs(e);
      running = HandleEvent(e, session);
    }
    looked = false;
    if (!running) break;
    if (session.paused) {
      audio.Poll(session);
      if (audio.device() && audio.device()->silent()) audio.device()->SetPaused(true);
      if (SDL_WaitEventTimeout(&e, 200)) running = HandleEvent(e, session);
      continue;
    }
    if (session.resumed) {
      session.resumed = false;
      last = now();
    }
    double t = now();
    // The engine caps the physics steps a slow frame may run.
    const auto stepStart = FrameStats::Now();
    const float dt = float(t - last);
    recorded.BeginFrame();
    engine.Step(dt);
    recorded.EndFrame(dt);
    stats.Simulated(FrameStats::Now() - stepStart);
    last = t;
    if (engine.quitRequested()) break;
    const bool shown = window.Present(stats);
    calm.Frame(stirred || Busy(engine), shown);
    stirred = false;
    audio.Begin();
    audio.Poll(session);
    if (options.maxTime && Time::time() >= *options.maxTime - 1e-6) break;
    // Under vsync our beat runs a little fast, so it only ever steps in when presenting does
    // not wait (a virtual display), and then still without spinning.
    const int fps = Time::targetFrameRate();
    if (calm.calm()) {
      pacer.SetRate(std::min(fps, SkeletonPlayer::kIdleFramesPerSecond));
      // Waiting for input rather than sleeping: the first touch is answered at once.
      const double sleep = pacer.SleepAfterFrame(now());
      if (sleep > 0.0005) {
        looked = !SDL_WaitEventTimeout(&e, int(sleep * 1000));
        if (!looked) {
          stirred = stirred || Stirs(e);
          running = HandleEvent(e, session);
          if (stirred) pacer.Restart();
        }
      }
      continue;
    }
    pacer.SetRate(window.vsyncPaces(fps) ? fps + 6 : fps);
    double sleep = pacer.SleepAfterFrame(now());
    if (sleep > 0.0005) SDL_Delay(Uint32(sleep * 1000));
  }
  window.Remember();
  PlayerPrefs::SetInt(kSessionOpenKey, 0);
  recorded.Finish();
  if (options.stats) std::fputs(stats.Report().c_str(), stdout);
  return code;
}

}  // namespace hh::platform
