#pragma once

#include "engine/scene/component.h"

namespace hh::game {

// Keeps its object across scene loads. The loading scene is built again when the game returns
// to it; the copy that comes with it destroys itself, so the first one stays the only one.
class DontDestroyOnLoadView : public Component {
 public:
  void Awake() override;
};

}  // namespace hh::game
