#include "platform/sdl/window_placement.h"

#include <algorithm>

namespace hh::platform {

namespace {
constexpr int kMinWidth = 180, kMinHeight = 320;  // the window's own minimum
constexpr int kMinVisible = 64;                   // of the title bar, to grab it by
}  // namespace

WindowPlacement ClampPlacement(WindowPlacement p, const std::vector<SDL_Rect>& displays) {
  const WindowPlacement fresh;
  if (p.width < kMinWidth || p.height < kMinHeight) {
    p.width = fresh.width;
    p.height = fresh.height;
  }
  int maxWidth = 0, maxHeight = 0;
  for (const SDL_Rect& d : displays) {
    maxWidth = std::max(maxWidth, d.w);
    maxHeight = std::max(maxHeight, d.h);
  }
  if (maxWidth > 0 && (p.width > maxWidth || p.height > maxHeight)) {
    // Keep the shape: a portrait game squeezed only one way would letterbox badly.
    const double scale = std::min(double(maxWidth) / p.width, double(maxHeight) / p.height);
    p.width = std::max(kMinWidth, int(p.width * scale));
    p.height = std::max(kMinHeight, int(p.height * scale));
  }
  bool onScreen = false;
  // Wide arithmetic: a stored value may be anything at all.
  const long long x = p.x, y = p.y;
  for (const SDL_Rect& d : displays) {
    const long long visibleX = std::min(x + p.width, (long long)d.x + d.w) - std::max(x, (long long)d.x);
    const bool titleVisible = y >= d.y && y < (long long)d.y + d.h - kMinVisible / 2;
    if (visibleX >= kMinVisible && titleVisible) onScreen = true;
  }
  if (!onScreen) p.x = p.y = WindowPlacement::kCentred;
  return p;
}

}  // namespace hh::platform
