#include "game/toolkit/color_blinking.h"

#include <algorithm>
#include <cmath>

namespace hh::game {

Color ColorBlinking::Blend(float x) const {
  const int n = int(Colors.size());
  if (n == 0) return Color::White();
  if (!std::isfinite(x)) x = 0;
  const float a = std::floor(x);
  const float f = std::clamp(x - a, 0.0f, 1.0f);
  // A negative t floors below zero, a huge one past any int: the stop index wraps either way.
  float m = std::fmod(a, float(n));
  if (m < 0) m += float(n);
  const int i = int(m) % n, j = (i + 1) % n;
  const Color& c0 = Colors[i];
  const Color& c1 = Colors[j];
  return {c0.r + (c1.r - c0.r) * f, c0.g + (c1.g - c0.g) * f, c0.b + (c1.b - c0.b) * f,
          c0.a + (c1.a - c0.a) * f};
}

Color ColorBlinking::GetColor(float t) const {
  const int n = int(Colors.size());
  if (n < 2) return n ? Colors[0] : Color::White();  // one stop has no spacing to divide by
  return Blend(t / (1.0f / float(n - 1)));
}

Color ColorBlinking::GetColorLoop(float t) const {
  const int n = int(Colors.size());
  if (n == 0) return Color::White();
  return Blend(t / (1.0f / float(n)));
}

}  // namespace hh::game
