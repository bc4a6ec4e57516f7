/*
 * Multiplies the object's existing scale once, at Awake, so a canvas resized afterwards leaves it
 * unchanged.
 */
#include "game/core/transform_scale_by_canvas.h"

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

namespace hh::game {

void TransformScaleByCanvas::Awake() {
  Canvas* c = canvas.get();
  CanvasScaler* scaler = c ? c->GetComponent<CanvasScaler>() : nullptr;
  if (!scaler || c->canvasSize().y <= 0) {
    Debug::LogWarning("UI: " + gameObject()->name() + " has no fitted canvas to scale by");
    return;
  }
  // A reference height of 1920 on a canvas 2400 tall gives 0.8.
  const float r = scaler->referenceResolution.y / c->canvasSize().y;
  gameObject()->SetLocalScale(gameObject()->localScale() * r);
}

}  // namespace hh::game
