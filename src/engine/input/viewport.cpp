/*
 * Narrows a window wider than the widest aspect to a centred full-height strip: 1920 x 1080 gives
 * {555, 0, 810, 1080}.
 */
#include "engine/input/viewport.h"

#include <algorithm>
#include <cmath>

namespace hh {

Viewport Viewport::For(int windowWidth, int windowHeight) {
  const int w = std::max(windowWidth, 1), h = std::max(windowHeight, 1);
  const int widest = std::max(1, int(std::lround(double(h) * kWidestAspect)));
  if (w <= widest) return {0, 0, w, h};
  return {(w - widest) / 2, 0, widest, h};
}

}  // namespace hh
