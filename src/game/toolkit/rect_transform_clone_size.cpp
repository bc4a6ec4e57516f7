/*
 * Resizes this rectangle when a watcher, which Awake adds to the followed object, reports a
 * change. rectTransform looks up this object's own rectangle on first use and keeps it.
 */
#include "game/toolkit/rect_transform_clone_size.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "game/toolkit/content_change_callbacks.h"

namespace hh::game {

RectTransform* RectTransformCloneSize::rectTransform() {
  if (!_rectTransform) _rectTransform = GetComponent<RectTransform>();
  return _rectTransform.get();
}

void RectTransformCloneSize::Awake() {
  if (!follow) return;
  auto* watch = follow->gameObject()->AddComponent<ContentDimensionChangeCallBack>();
  // The listener sits on the followed object and may outlive this component, so it checks a handle
  // first.
  Handle<RectTransformCloneSize> self(this);
  watch->onChange.AddListener([self] {
    if (self) self->Apply();
  });
}

void RectTransformCloneSize::Apply() {
  RectTransform* own = rectTransform();
  if (!own || !follow) return;
  const glm::vec2 target = follow->size();
  const glm::vec2 mine = own->size();
  // Taken per axis: mine (100, 50) and target (80, 70) give (100, 70), so sizeDelta grows by (0,
  // 20).
  const glm::vec2 size = smaller ? target : glm::max(mine, target);
  // Growing sizeDelta by the difference reaches the size under any anchors.
  own->SetSizeDelta(own->sizeDelta() + size - mine);
  if (applyPositon) own->gameObject()->SetPosition(follow->gameObject()->position());
}

}  // namespace hh::game
