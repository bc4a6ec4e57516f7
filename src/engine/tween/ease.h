#pragma once

namespace hh {

enum class Ease { Linear, OutBack, InBack };

// Pure functions of t in [0, 1]; the back eases overshoot by the usual 1.70158.
inline float EaseLinear(float t) { return t; }
inline float EaseOutBack(float t) {
  constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
  const float u = t - 1.0f;
  return 1.0f + c3 * u * u * u + c1 * u * u;
}
inline float EaseInBack(float t) {
  constexpr float c1 = 1.70158f, c3 = c1 + 1.0f;
  return c3 * t * t * t - c1 * t * t;
}

inline float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::OutBack:
      return EaseOutBack(t);
    case Ease::InBack:
      return EaseInBack(t);
    case Ease::Linear:
      break;
  }
  return EaseLinear(t);
}

}  // namespace hh
