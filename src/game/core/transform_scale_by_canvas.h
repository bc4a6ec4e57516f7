#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class Canvas;
}

namespace hh::game {

// Scales its object with the canvas: by the reference height over the canvas's height, so
// art sized for 1920 units tall keeps its share of a taller canvas.
class TransformScaleByCanvas : public Component {
 public:
  Handle<Canvas> canvas;

  void Awake() override;
};

}  // namespace hh::game
