#pragma once

struct SDL_Window;

namespace hh::platform {

// Gives the window the game's icon, drawn from the same art as the installed ones, so a desktop
// without the installed theme shows it too.
void SetWindowIcon(SDL_Window* window);

}  // namespace hh::platform
