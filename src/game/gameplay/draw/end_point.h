#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class Object;
}

namespace hh::game {

// The goal highlight of a rope level: grows while the rope's end rests on the goal.
class EndPoint : public Component {
 public:
  // Editor-set.
  Handle<Object> hintObj;

  bool showHint = false;  // showing or growing

  void ShowHint();
  void HideHint();

  void Start() override;
};

}  // namespace hh::game
