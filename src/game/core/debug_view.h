#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class Text;
}

namespace hh::game {

// Holds a text for diagnostics on screen; nothing writes to it yet.
class DebugView : public Component {
 public:
  Handle<Text> text;

  void Awake() override;
};

}  // namespace hh::game
