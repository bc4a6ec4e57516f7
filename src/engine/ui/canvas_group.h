#pragma once

#include "engine/scene/component.h"

namespace hh {

// Fades and blocks a whole subtree of the interface at once.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace hh
