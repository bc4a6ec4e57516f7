#pragma once

#include <vector>

#include <SDL.h>

#include "platform/sdl/pointer_stream.h"

namespace hh::platform {

struct Session;

// Hands the window's pointers to the game, the way a script's reach it.
void Deliver(const std::vector<Pointer>& pointers);

// Turns one SDL event into what the game hears (pointers, keys, pauses, the window's size).
// Returns false when the window should close.
bool HandleEvent(const SDL_Event& e, Session& session);

}  // namespace hh::platform
