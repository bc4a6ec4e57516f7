#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class RectTransform;
}

namespace hh::game {

// Keeps this interface rectangle as large as another one (exactly as large with `smaller`),
// following its size changes, and optionally its position.
class RectTransformCloneSize : public Component {
 public:
  bool smaller = false;
  bool applyPositon = false;
  Handle<RectTransform> follow;

  void Awake() override;
  void Apply();

 private:
  RectTransform* rectTransform();
  Handle<RectTransform> _rectTransform;
};

}  // namespace hh::game
