/*
 * Works out what a graphic takes from its ancestors: its final opacity and whether a screen point
 * can hit it. Both climb the enabled canvas groups until one ignores its parents.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace hh {

RectTransform* Graphic::rectTransform() const {
  return gameObject()->GetComponent<RectTransform>();
}

float Graphic::EffectiveAlpha() const {
  float a = color.a;
  for (Object* o = gameObject(); o; o = o->parent()) {
    auto* group = o->GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    // Factors multiply: a colour alpha of 0.5 under groups of 0.5 and 0.8 gives 0.2.
    a *= group->alpha;
    if (group->ignoreParentGroups) break;
  }
  return a;
}

bool Graphic::Raycast(glm::vec2 screen) const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  for (Object* o = gameObject(); o; o = o->parent()) {
    auto* group = o->GetComponent<CanvasGroup>();
    if (group && group->enabled()) {
      if (!group->blocksRaycasts) return false;
      if (group->ignoreParentGroups) break;
    }
  }
  auto* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screen);
}

}  // namespace hh
