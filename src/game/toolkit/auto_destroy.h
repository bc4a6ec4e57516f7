#pragma once

#include "engine/scene/component.h"

namespace hh::game {

// Hands its object back to the object pool a while after its first frame; pooled effects come
// back fresh instead of being rebuilt.
class AutoDestroy : public Component {
 public:
  float duration = 2;

  void DestroyObj();

  void Start() override;
};

}  // namespace hh::game
