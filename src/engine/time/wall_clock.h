#pragma once

#include <chrono>
#include <functional>

namespace hh {

// The date and time of day as the game's decisions read them (a daily bonus, a new day). One
// place, so a recorded session can hand its replay the very readings it made.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static TimePoint Now();
  // Who answers Now(); empty is the system clock. The platform's recorder and replay set it.
  static void SetSource(std::function<TimePoint()> source);
};

}  // namespace hh
