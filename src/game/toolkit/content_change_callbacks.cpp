/*
 * Polls a rectangle's size and an object's world position, rotation and scale, and raises onChange
 * when a reading differs from the stored one. Start stores the first reading, so the values found
 * there raise nothing. Comparisons are exact, so even a tiny drift counts as a change.
 */
#include "game/toolkit/content_change_callbacks.h"

#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"

namespace hh::game {

void ContentDimensionChangeCallBack::Start() {
  if (auto* rect = GetComponent<RectTransform>()) lastSize_ = rect->size();
}

void ContentDimensionChangeCallBack::LateUpdate() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  const glm::vec2 size = rect->size();
  if (size == lastSize_) return;
  // The stored size was read before the raise, so a listener that resizes the rectangle is heard
  // on the next frame.
  lastSize_ = size;
  onChange.Invoke();
}

void ContentPositionChangeCallBack::Start() {
  lastPosition = gameObject()->position();
}

void ContentPositionChangeCallBack::Update() {
  const glm::vec3 now = gameObject()->position();
  if (now == lastPosition) return;
  onChange.Invoke(this);
  lastPosition = now;
}

void ContentRotationChangeCallBack::Start() {
  lastRotation = gameObject()->rotation();
}

void ContentRotationChangeCallBack::Update() {
  const glm::quat now = gameObject()->rotation();
  // Compared part by part, so a quaternion and its negative count as different although they
  // describe the same rotation.
  if (now.x == lastRotation.x && now.y == lastRotation.y && now.z == lastRotation.z &&
      now.w == lastRotation.w)
    return;
  onChange.Invoke(this);
  lastRotation = now;
}

void ContentScaleChangeCallBack::Start() {
  lastScale = gameObject()->lossyScale();
}

void ContentScaleChangeCallBack::Update() {
  const glm::vec3 now = gameObject()->lossyScale();
  if (now == lastScale) return;
  onChange.Invoke(this);
  lastScale = now;
}

}  // namespace hh::game
