/*
 * Destroys the whole object that holds the component, not the component alone.
 */
#include "game/toolkit/blank_behaviour.h"

#include "engine/scene/world.h"

namespace hh::game {

void BlankBehaviour::Destroy() {
  hh::Destroy(gameObject());
}

}  // namespace hh::game
