/*
 * Derives the canvas scaler's match value from the screen size on waking and after each size
 * change, and gives the canvas the main camera at start.
 */
#include "game/core/canvas_adapter.h"

#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/core/camera_resize.h"

namespace hh::game {

// A 1080 by 2400 screen has a ratio of 0.45 and gets 0, matching width; 1600 by 1000 has 1.6 and
// gets 1, matching height. A zero height gives 0 without dividing.
float CanvasAdapter::MatchFor(float w, float h) {
  return h > 0 && w / h > CameraResize::kReferenceAspect ? 1.0f : 0.0f;
}

void CanvasAdapter::Awake() {
  width = float(Screen::width());
  height = float(Screen::height());
  if (!canvasScaler) canvasScaler = GetComponent<CanvasScaler>();
  if (!canvas) canvas = GetComponent<Canvas>();
  if (CanvasScaler* s = canvasScaler.get()) s->matchWidthOrHeight = MatchFor(width, height);
  // The canvas may have woken first and fitted itself with the old match value.
  if (Canvas* c = canvas.get(); c && c->gameObject()->inWorld()) c->Fit({width, height});
}

void CanvasAdapter::Update() {
  if (float(Screen::width()) == width && float(Screen::height()) == height) return;
  width = float(Screen::width());
  height = float(Screen::height());
  if (CanvasScaler* s = canvasScaler.get()) s->matchWidthOrHeight = MatchFor(width, height);
}

void CanvasAdapter::Start() {
  if (Canvas* c = canvas.get()) c->worldCamera = Camera::main();
}

}  // namespace hh::game
