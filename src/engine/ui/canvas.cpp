/*
 * Scales and centres a root canvas on the screen and has its rectangles placed again when
 * something changed. Awake fits it once; after that LateUpdate and LayoutAll go through Layout,
 * which does a full Fit for a new screen size or factor, walks only the active tree when just the
 * dirty flag is set, and otherwise does nothing. Nested canvases return early and leave the work
 * to their root.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/input/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace hh {

// Blending the logarithms makes the mix geometric: width and height ratios of 2 and 0.5 at a match
// of 0.5 give logs 1 and -1, which meet at 0, so the factor is 1 and not the plain average of
// 1.25.
float CanvasScaler::ScaleFactor(glm::vec2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float w = std::log2(screen.x / referenceResolution.x);
  const float h = std::log2(screen.y / referenceResolution.y);
  return std::exp2(w + (h - w) * matchWidthOrHeight);
}

bool Canvas::isRootCanvas() const {
  for (Object* p = gameObject()->parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Awake() {
  Fit({float(Screen::width()), float(Screen::height())});
}

void Canvas::LateUpdate() {
  Layout();
}

void Canvas::Layout() {
  if (!isRootCanvas()) return;  // its root lays it out
  const glm::vec2 screen{float(Screen::width()), float(Screen::height())};
  auto* scaler = gameObject()->GetComponent<CanvasScaler>();
  if (screen != screen_ || (scaler ? scaler->ScaleFactor(screen) : 1.0f) != scaleFactor_) {
    Fit(screen);
  } else if (layoutDirty_) {
    // Cleared before the walk, so a mark made during it survives to the next Layout.
    layoutDirty_ = false;
    nodesLaidOut_ += RectTransform::SyncActiveTree(gameObject());
  }
}

std::vector<Canvas*> Canvas::All() {
  return World::Current().FindObjectsOfType<Canvas>();
}

void Canvas::LayoutAll() {
  LayoutAll(All());
}

void Canvas::LayoutAll(const std::vector<Canvas*>& canvases) {
  for (Canvas* c : canvases)
    if (c->isRootCanvas()) c->Layout();
}

void Canvas::LayoutAllInFull() {
  for (Canvas* c : World::Current().FindObjectsOfType<Canvas>())
    if (c->isRootCanvas()) c->nodesLaidOut_ += RectTransform::SyncTree(c->gameObject());
}

void Canvas::Fit(glm::vec2 screen) {
  if (!isRootCanvas()) return;
  auto* scaler = gameObject()->GetComponent<CanvasScaler>();
  scaleFactor_ = scaler ? scaler->ScaleFactor(screen) : 1.0f;
  screen_ = screen;
  canvasSize_ = scaleFactor_ > 0 ? screen / scaleFactor_ : screen;
  Object* o = gameObject();
  o->SetLocalPosition({screen * 0.5f, 0});
  o->SetLocalScale(glm::vec3(scaleFactor_, scaleFactor_, 1));
  layoutDirty_ = false;
  // Hidden menus too: a resize is rare, and a move of a hidden rectangle is then taken against
  // where its parent is now.
  nodesLaidOut_ += RectTransform::SyncTree(o);
}

}  // namespace hh
