#pragma once

#include <string>

#include "engine/scene/component.h"

namespace hh::game {

// On a button: a click loads the scene named `sceneName` in place of the current one.
class SceneOpen : public Component {
 public:
  std::string sceneName;

  void Start() override;
};

}  // namespace hh::game
