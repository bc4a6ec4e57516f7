#include "engine/ui/rect_transform.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"

namespace hh {

void RectTransform::Set(glm::vec2 anchorMinValue, glm::vec2 anchorMaxValue, glm::vec2 size,
                        glm::vec2 anchoredPosition, glm::vec2 pivotValue) {
  anchorMin = anchorMinValue;
  anchorMax = anchorMaxValue;
  pivot = pivotValue;
  sizeDelta = size;
  SetAnchoredPosition(anchoredPosition);
}

Rect RectTransform::ParentRect() const {
  Object* parent = gameObject()->parent();
  auto* rt = parent ? parent->GetComponent<RectTransform>() : nullptr;
  return rt ? rt->rect() : Rect{};
}

void RectTransform::TakeExternalMove() const {
  const glm::vec2 local(gameObject()->localPosition());
  if (applied_ && local != lastLocal_) anchored_ = local - lastRef_;
}

glm::vec2 RectTransform::anchoredPosition() const {
  TakeExternalMove();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
  anchored_ = p;
  applied_ = false;
  Sync();
}

void RectTransform::Sync() {
  SyncIn(ParentRect());
}

void RectTransform::SyncIn(const Rect& parent) {
  // A root canvas is placed by the screen, not by anchors.
  if (auto* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return;
  TakeExternalMove();
  const glm::vec2 ref = parent.min + glm::mix(anchorMin, anchorMax, pivot) * parent.size;
  const glm::vec2 local = ref + anchored_;
  gameObject()->SetLocalPosition({local, gameObject()->localPosition().z});
  lastRef_ = ref;
  lastLocal_ = local;
  applied_ = true;
}

void RectTransform::SyncTree(Object* root) {
  auto* rt = root->GetComponent<RectTransform>();
  SyncTreeIn(root, rt ? rt->ParentRect() : Rect{});
}

void RectTransform::SyncTreeIn(Object* o, const Rect& parent) {
  Rect own;  // the children of an object without a rectangle are placed in an empty one
  if (auto* rt = o->GetComponent<RectTransform>()) {
    rt->SyncIn(parent);
    const glm::vec2 s = rt->SizeIn(parent.size);
    own = {-rt->pivot * s, s};
  }
  for (int i = 0; i < o->childCount(); ++i) SyncTreeIn(o->GetChild(i), own);
}

glm::vec2 RectTransform::offsetMin() const {
  return anchoredPosition() - sizeDelta * pivot;
}
glm::vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + sizeDelta * (glm::vec2(1) - pivot);
}

void RectTransform::SetOffsets(glm::vec2 min, glm::vec2 max) {
  sizeDelta = max - min;
  SetAnchoredPosition(min + sizeDelta * pivot);
}

glm::vec2 RectTransform::size() const {
  return SizeIn(ParentRect().size);
}

glm::vec2 RectTransform::SizeIn(glm::vec2 parentSize) const {
  if (auto* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
    return canvas->canvasSize();
  return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

Rect RectTransform::rect() const {
  const glm::vec2 s = size();
  return {-pivot * s, s};
}

void RectTransform::GetWorldCorners(glm::vec2 out[4]) const {
  const Rect r = rect();
  const glm::vec2 local[4] = {r.min, {r.max().x, r.min.y}, r.max(), {r.min.x, r.max().y}};
  const glm::mat4 m = gameObject()->localToWorldMatrix();
  for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec4(local[i], 0, 1));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  const glm::vec3 local = gameObject()->InverseTransformPoint({screen, 0});
  return rect().Contains(glm::vec2(local));
}

}  // namespace hh
