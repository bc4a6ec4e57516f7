/*
 * Measures a polyline and walks it by distance rather than by vertex, so long and short segments
 * are crossed at the same speed.
 */
#include "engine/input/finger_path.h"

#include <algorithm>

namespace hh {

float PolylineLength(const std::vector<glm::vec2>& line) {
  float length = 0;
  for (size_t i = 1; i < line.size(); ++i) length += glm::distance(line[i - 1], line[i]);
  return length;
}

void AlongPolyline(const std::vector<glm::vec2>& line, long frames,
                   const std::function<void(glm::vec2)>& at) {
  if (line.size() < 2) {
    if (!line.empty()) at(line.front());
    return;
  }
  std::vector<float> along{0};
  for (size_t i = 1; i < line.size(); ++i)
    along.push_back(along.back() + glm::distance(line[i - 1], line[i]));
  // At least one frame, which avoids a division by zero and still reaches the end.
  frames = std::max(1L, frames);
  size_t seg = 1;
  for (long f = 1; f <= frames; ++f) {
    // With segments of 3 and 1 over 4 frames the targets are 1, 2, 3 and 4: the third call lands
    // on the corner.
    const float target = along.back() * float(f) / float(frames);
    while (seg + 1 < line.size() && along[seg] < target) ++seg;
    const float len = along[seg] - along[seg - 1];
    // A segment of no length, from a repeated point, goes straight to its end instead of dividing
    // by zero.
    const float t = len > 0 ? std::clamp((target - along[seg - 1]) / len, 0.0f, 1.0f) : 1.0f;
    at(glm::mix(line[seg - 1], line[seg], t));
  }
}

}  // namespace hh
