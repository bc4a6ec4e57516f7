/*
 * Turns linear progress into eased progress with one closed formula per curve. Input at or beyond
 * either end is pinned to exactly 0 or 1 first, so rounding in a formula cannot shift a finished
 * value.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace hh {
namespace {
constexpr float kBack = 1.70158f;  // the customary overshoot, about 10%
constexpr float kPi = 3.14159265358979f;
}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    // Parabolas of equal steepness that meet at 1: at t = 1/2.75 the first gives 1, and the second
    // gives 0.25 + 0.75.
    case Ease::OutBounce: {
      const float n = 7.5625f, d = 2.75f;
      if (t < 1 / d) return n * t * t;
      if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
      }
      if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
      }
      t -= 2.625f / d;
      return n * t * t + 0.984375f;
    }
  }
  return t;
}

}  // namespace hh
