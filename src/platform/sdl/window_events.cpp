/*
 * Turns each SDL event into what the game and its window need: pauses, key and pointer hooks,
 * resizing and redrawing. The frame loop hands every polled event to HandleEvent and stops when it
 * answers false, which only SDL_QUIT causes. Pointers take two steps: the window's PointerStream
 * makes them from the event, then Deliver passes them to the hook.
 */
#include "platform/sdl/window_events.h"

#include "platform/hooks.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_session.h"

namespace hh::platform {

void Deliver(const std::vector<Pointer>& pointers) {
  // With no hook set the batch is dropped, not kept for later.
  if (!Hooks().pointer) return;
  for (const Pointer& p : pointers) Hooks().pointer(p);
}

bool HandleEvent(const SDL_Event& e, Session& session) {
  Window& window = session.window;
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(session, true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(session, false);
      break;
    case SDL_WINDOWEVENT:
      // Separate tests rather than a chain, because one event can need several: SIZE_CHANGED both
      // resizes and tracks, RESTORED redraws and resumes, MINIMIZED releases the pointers and then
      // pauses.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) window.Resize();
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED)
        window.Invalidate();
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED)
        window.Track();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
          e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        Deliver(window.pointers().ReleaseAll());
      // Only minimising pauses: a window merely out of focus is still watched.
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetPaused(session, true);
      // A minimised window may come back maximised, so either event resumes; SetPaused ignores it
      // if nothing was paused.
      if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
        SetPaused(session, false);
      break;
    case SDL_KEYDOWN:
      // A held key repeats its down event; without this, holding F11 would keep flipping full
      // screen.
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11) window.ToggleFullscreen();
      if (e.key.keysym.sym == SDLK_F12 && session.onReport) session.onReport();
      // Through the hooks, as a script's keys go, so a recording hears them.
      if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && Hooks().backKey)
        Hooks().backKey();
      if (Hooks().key) {
        if (e.key.keysym.sym == SDLK_h) Hooks().key("h");
        if (e.key.keysym.sym == SDLK_d) Hooks().key("d");
        if (e.key.keysym.sym == SDLK_a) Hooks().key("a");
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Deliver(window.pointers().Feed(e));
      break;
    default:
      break;
  }
  return true;
}

}  // namespace hh::platform
