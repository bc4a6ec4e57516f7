/*
 * Hands the object to Recycle once duration seconds have passed since Start.
 */
#include "game/toolkit/auto_destroy.h"

#include "engine/time/sequence.h"
#include "game/core/object_pool.h"

namespace hh::game {

void AutoDestroy::Start() {
  Sequences::Invoke(this, "DestroyObj", duration, [this] { DestroyObj(); });
}

void AutoDestroy::DestroyObj() {
  Recycle(gameObject());
}

}  // namespace hh::game
