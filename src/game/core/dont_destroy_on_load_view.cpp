/*
 * The newcomer does the counting: below two copies it stays, otherwise it removes its own object.
 */
#include "game/core/dont_destroy_on_load_view.h"

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace hh::game {

void DontDestroyOnLoadView::Awake() {
  if (World::Current().FindObjectsOfType<DontDestroyOnLoadView>(true).size() < 2)
    DontDestroyOnLoad(gameObject());
  else
    Destroy(gameObject());
}

}  // namespace hh::game
