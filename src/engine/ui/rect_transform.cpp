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

glm::vec2 RectTransform::ParentSize() const {
  Object* parent = gameObject()->parent();
  if (!parent) return glm::vec2(0);
  if (auto* rt = parent->GetComponent<RectTransform>()) return rt->size();
  return glm::vec2(0);
}

glm::vec2 RectTransform::ParentMin() const {
  Object* parent = gameObject()->parent();
  if (!parent) return glm::vec2(0);
  if (auto* rt = parent->GetComponent<RectTransform>()) return rt->rect().min;
  return glm::vec2(0);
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
  SyncIn(ParentSize(), ParentMin());
}

glm::vec2 RectTransform::SyncIn(glm::vec2 parentSize, glm::vec2 parentMin) {
  // A root canvas is placed by the screen, not by anchors.
  if (auto* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
    return canvas->canvasSize();
  TakeExternalMove();
  const glm::vec2 ref = parentMin + glm::mix(anchorMin, anchorMax, pivot) * parentSize;
  const glm::vec2 local = ref + anchored_;
  gameObject()->SetLocalPosition({local, gameObject()->localPosition().z});
  lastRef_ = ref;
  lastLocal_ = local;
  applied_ = true;
  return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

// Each rectangle hands its size down, so a deep tree is laid out without asking every
// ancestor again for every node.
void RectTransform::SyncTreeIn(Object* node, glm::vec2 parentSize, glm::vec2 parentMin) {
  glm::vec2 size(0), min(0);
  if (auto* rt = node->GetComponent<RectTransform>()) {
    size = rt->SyncIn(parentSize, parentMin);
    min = -rt->pivot * size;
  }
  for (int i = 0; i < node->childCount(); ++i) SyncTreeIn(node->GetChild(i), size, min);
}

void RectTransform::SyncTree(Object* root) {
  if (auto* rt = root->GetComponent<RectTransform>()) {
    SyncTreeIn(root, rt->ParentSize(), rt->ParentMin());
    return;
  }
  for (int i = 0; i < root->childCount(); ++i) SyncTreeIn(root->GetChild(i), glm::vec2(0), glm::vec2(0));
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
  if (auto* canvas = gameObject()->GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
    return canvas->canvasSize();
  return (anchorMax - anchorMin) * ParentSize() + sizeDelta;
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
