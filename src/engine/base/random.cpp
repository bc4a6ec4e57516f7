/*
 * Advances one shared 64-bit state with every draw and derives whole numbers and floats from it,
 * so the order of calls decides what each caller gets.
 */
#include "engine/base/random.h"

namespace hh {

uint64_t Random::state_ = 0x9E3779B97F4A7C15ull;

void Random::Seed(uint64_t seed) {
  state_ = seed * 0x9E3779B97F4A7C15ull + 1;
}

// splitmix64: small, fast and good enough for a game.
uint64_t Random::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::Range(int min, int maxInclusive) {
  if (maxInclusive <= min) return min;
  // Widened before subtracting, as the difference of two ints can overflow an int. For 1 to 6 the
  // span is 6.
  const uint64_t span = uint64_t(int64_t(maxInclusive) - int64_t(min)) + 1;
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // rejection keeps it uniform
  uint64_t r;
  do r = Next();
  while (r >= limit);
  return int(int64_t(min) + int64_t(r % span));
}

// Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
float Random::Value() {
  return float(Next() >> 40) / float(1ull << 24);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

}  // namespace hh
