/*
 * Switches the object off after a delay counted from Start, a later enable or a direct call to
 * Disable.
 */
#include "game/toolkit/auto_disable.h"

#include "engine/scene/object.h"
#include "engine/time/sequence.h"

namespace hh::game {

void AutoDisable::Start() {
  started_ = true;
  if (startOnAwake) Disable();
}

void AutoDisable::OnEnable() {
  // An enable before Start is skipped, because Start begins that first countdown itself.
  if (started_ && startOnAwake) Disable();
}

void AutoDisable::Disable() {
  Sequences::Invoke(this, "disable", delay, [this] { disable(); });
}

void AutoDisable::disable() {
  gameObject()->SetActive(false);
}

}  // namespace hh::game
