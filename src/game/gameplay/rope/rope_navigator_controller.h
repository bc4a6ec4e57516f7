#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace hh::game {

// Marks the rope's free end, the part the player drags.
class RopeNavigatorController : public Component {
 public:
  Object* cacheTransform = nullptr;

  Object* CacheTransform() {
    if (!cacheTransform) cacheTransform = gameObject();
    return cacheTransform;
  }
};

}  // namespace hh::game
