/*
 * Attaches a handler through the target's EventTrigger, adding that component if needed; a null
 * target is ignored and an empty action does nothing.
 */
#include "game/core/func_go.h"

#include "engine/scene/object.h"

namespace hh::game {

void FuncGO::addEventTrigger(Object* target, EventTrigger::Type type, std::function<void()> action) {
  if (!target) return;
  EventTrigger* trigger = target->GetComponent<EventTrigger>();
  if (!trigger) trigger = target->AddComponent<EventTrigger>();
  trigger->Add(type, [action = std::move(action)](const PointerEventData&) {
    if (action) action();
  });
}

}  // namespace hh::game
