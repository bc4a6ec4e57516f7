/*
 * Sizes 2D colliders from the RectTransform on the same object. Each Awake finds or adds its
 * collider, looks up the rectangle, subscribes Fit to size changes through Listen and fits once.
 * Fit centres the collider on the rectangle, then derives its size from the width and height.
 */
#include "game/toolkit/collider_fitters.h"

#include <algorithm>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "game/toolkit/content_change_callbacks.h"

namespace hh::game {
namespace {

template <class C>
C* TakeOrAdd(Object* o) {
  if (C* c = o->GetComponent<C>()) return c;
  return o->AddComponent<C>();
}

template <class Fitter>
void Listen(Fitter* fitter) {
  auto* watch = fitter->gameObject()->template GetComponent<ContentDimensionChangeCallBack>();
  if (!watch) watch = fitter->gameObject()->template AddComponent<ContentDimensionChangeCallBack>();
  // The listener is not removed when the fitter goes, so it holds a handle and tests it on each
  // call instead of keeping a raw pointer.
  Handle<Fitter> self(fitter);
  watch->onChange.AddListener([self] {
    if (self) self->Fit();
  });
}

}  // namespace

void BoxColliderFitter::Awake() {
  boxCollider = TakeOrAdd<BoxCollider2D>(gameObject());
  rectTransform = GetComponent<RectTransform>();
  Listen(this);
  // The watcher reports only later size changes, so the first fit has to be made here.
  Fit();
}

void BoxColliderFitter::Fit() {
  if (!boxCollider || !rectTransform) return;
  const Rect r = rectTransform->rect();
  boxCollider->SetOffset(r.center());
  boxCollider->SetSize(r.size);
}

void CapsuleColliderFitter::Awake() {
  capsuleCollider = TakeOrAdd<CapsuleCollider2D>(gameObject());
  rectTransform = GetComponent<RectTransform>();
  Listen(this);
  Fit();
}

void CapsuleColliderFitter::Fit() {
  if (!capsuleCollider || !rectTransform) return;
  const Rect r = rectTransform->rect();
  capsuleCollider->SetOffset(r.center());
  glm::vec2 size = r.size;
  // A horizontal capsule on a 100 by 40 rectangle becomes 140 by 40: the round ends take 20 each,
  // leaving a straight part as long as the rectangle.
  if (overflow) {
    if (capsuleCollider->direction() == CapsuleDirection2D::Horizontal)
      size = {r.size.x + r.size.y, r.size.y};
    else
      size = {r.size.x, r.size.y + r.size.x};
  }
  capsuleCollider->SetSize(size);
}

void CircleColliderFitter::Awake() {
  boxCollider = TakeOrAdd<CircleCollider2D>(gameObject());
  rectTransform = GetComponent<RectTransform>();
  Listen(this);
  Fit();
}

void CircleColliderFitter::Fit() {
  if (!boxCollider || !rectTransform) return;
  const Rect r = rectTransform->rect();
  boxCollider->SetOffset(r.center());
  // The shorter side decides: 100 by 40 gives radius 20, so the circle stays inside the rectangle.
  boxCollider->SetRadius(std::min(r.size.x, r.size.y) * 0.5f);
}

}  // namespace hh::game
