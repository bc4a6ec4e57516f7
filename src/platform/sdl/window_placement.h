#pragma once

#include <vector>

#include <SDL.h>

namespace hh::platform {

// Where the window was last left, in desktop points.
struct WindowPlacement {
  static constexpr int kCentred = -0x7fffffff;
  int x = kCentred, y = kCentred;
  int width = 540, height = 960;
  bool fullscreen = false;
};

// A stored placement made safe for today's desktop: a size no display can show shrinks to fit,
// a window left on a display that is gone (or off every edge) comes back centred.
WindowPlacement ClampPlacement(WindowPlacement stored, const std::vector<SDL_Rect>& displays);

}  // namespace hh::platform
