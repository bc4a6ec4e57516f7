/*
 * Answers time-of-day reads from a replaceable source, or from the system clock while none is set.
 */
#include "engine/time/wall_clock.h"

namespace hh {
namespace {

// Being a function-local static, it is built on first use, whatever the order of static
// initialisation.
std::function<WallClock::TimePoint()>& Source() {
  static std::function<WallClock::TimePoint()> source;
  return source;
}

}  // namespace

WallClock::TimePoint WallClock::Now() {
  return Source() ? Source()() : std::chrono::system_clock::now();
}

void WallClock::SetSource(std::function<TimePoint()> source) {
  Source() = std::move(source);
}

}  // namespace hh
