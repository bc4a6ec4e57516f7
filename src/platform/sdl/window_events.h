#pragma once

#include <vector>

#include <SDL.h>

#include "platform/sdl/pointer_stream.h"

namespace hh::platform {

struct Session;

// Hands the window's pointer events to the game's input.
void Deliver(const std::vector<PointerEvent>& events);

// Turns one SDL event into what the game hears (pointers, keys, pauses, the window's size).
// Returns false when the window should close.
bool HandleEvent(const SDL_Event& e, Session& session);

}  // namespace hh::platform
