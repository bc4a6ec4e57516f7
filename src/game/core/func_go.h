#pragma once

#include <functional>

#include "engine/ui/event_trigger.h"

namespace hh {
class Object;
}

namespace hh::game {

// Pointer handlers attached from code.
class FuncGO {
 public:
  // Adds `action` for pointer events of kind `type` on `target` (the event data is not passed on).
  // Several actions for one kind all run, in the order they were added.
  static void addEventTrigger(Object* target, EventTrigger::Type type, std::function<void()> action);
};

}  // namespace hh::game
