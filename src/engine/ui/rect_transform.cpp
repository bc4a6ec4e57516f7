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

glm::vec2 RectTransform::AnchorReference(glm::vec2 parentSize) const {
  const glm::vec2 anchor = glm::mix(anchorMin, anchorMax, pivot);
  return ParentMin() + anchor * parentSize;
}

glm::vec2 RectTransform::anchoredPosition() const {
  return glm::vec2(gameObject()->localPosition()) - AnchorReference(ParentSize());
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
  const glm::vec2 local = AnchorReference(ParentSize()) + p;
  gameObject()->SetLocalPosition({local, gameObject()->localPosition().z});
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta * (glm::vec2(1) - pivot); }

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

void RectTransform::KeepAnchoredThrough(glm::vec2 oldParentSize, glm::vec2 newParentSize) {
  const glm::vec2 anchor = glm::mix(anchorMin, anchorMax, pivot);
  Object* parent = gameObject()->parent();
  auto* prt = parent ? parent->GetComponent<RectTransform>() : nullptr;
  const glm::vec2 ppivot = prt ? prt->pivot : glm::vec2(0.5f);
  const glm::vec2 oldRef = -ppivot * oldParentSize + anchor * oldParentSize;
  const glm::vec2 newRef = -ppivot * newParentSize + anchor * newParentSize;
  const glm::vec3 lp = gameObject()->localPosition();
  gameObject()->SetLocalPosition({glm::vec2(lp) - oldRef + newRef, lp.z});
}

}  // namespace hh
