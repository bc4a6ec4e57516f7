#pragma once

#include <cstdint>

namespace hh {

// The game's one random source. Our own generator and range reduction, so a seed gives the same
// numbers on every standard library.
class Random {
 public:
  static void Seed(uint64_t seed);
  // Uniform whole number in [min, max], both inclusive; min > max returns min.
  static int Range(int min, int maxInclusive);
  // Uniform float in [min, max).
  static float Range(float min, float max);
  static float Value();  // [0, 1)
  static uint64_t Next();

 private:
  static uint64_t state_;
};

}  // namespace hh
