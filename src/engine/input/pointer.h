#pragma once

#include <glm/glm.hpp>

namespace hh {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One pointer event as the platform hands it over: a finger numbered from 0 up, or the mouse as
// finger -1; the position in screen pixels, origin bottom left. Touches, the mouse, scripts and
// replays all reach the game as these.
struct Pointer {
  static constexpr int kMouse = -1;
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0};
  bool operator==(const Pointer&) const = default;
};

}  // namespace hh
