#pragma once

#include <algorithm>
#include <climits>

namespace hh {

// A counter at the edge of an int stays there instead of wrapping (and instead of the undefined
// behaviour of signed overflow): a hoard of 2147483647 coins plus a win is still 2147483647.
constexpr int SaturatingAdd(int a, int b) {
  return int(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

}  // namespace hh
