/*
 * Chooses the camera the world is seen through and converts points between screen pixels and world
 * units around it. Awake, OnDestroy and main share one remembered camera: waking can fill it,
 * destruction empties it, and main tests it on each call and searches the world when it no longer
 * qualifies. Both conversions take their scale from viewSize.
 */
#include "engine/render/camera.h"

#include "engine/input/screen.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace hh {

Camera* Camera::main() {
  // An untagged fallback fails this test, so the search runs on each call until a tagged camera
  // turns up.
  if (Camera* c = main_.get(); c && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  // A camera tagged after it woke, or a disabled one, must not keep the title.
  Camera* first = nullptr;
  for (Camera* c : world->FindObjectsOfType<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->CompareTag("MainCamera")) {
      main_ = c;
      return c;
    }
    if (!first) first = c;
  }
  main_ = first;
  return first;
}

void Camera::Awake() {
  if (CompareTag("MainCamera") || !main_) main_ = this;
}

void Camera::OnDestroy() {
  if (main_.get() == this) main_.reset();
}

float Camera::aspect() const {
  return Screen::aspect();
}

glm::vec2 Camera::viewSize() const {
  return {orthographicSize * 2 * aspect(), orthographicSize * 2};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  const glm::vec3 c = gameObject()->position();
  const glm::vec2 view = viewSize();
  // With orthographicSize 8 and aspect 0.5 the view is 8 by 16 units, so a point at three quarters
  // of the width lies 2 units right of the camera.
  const float x = c.x + (screen.x / float(Screen::width()) - 0.5f) * view.x;
  const float y = c.y + (screen.y / float(Screen::height()) - 0.5f) * view.y;
  return {x, y, c.z + screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec3 c = gameObject()->position();
  const glm::vec2 view = viewSize();
  // A camera shrunk to nothing sees every point at its centre, not at infinity.
  const float x = (view.x > 0 ? (world.x - c.x) / view.x + 0.5f : 0.5f) * float(Screen::width());
  const float y = (view.y > 0 ? (world.y - c.y) / view.y + 0.5f : 0.5f) * float(Screen::height());
  return {x, y, world.z - c.z};
}

Tween& DOOrthoSize(Camera* camera, float to, float duration) {
  // Both callbacks go through a handle, so a step taken after the camera is gone reads 0 and
  // writes nothing.
  Handle<Camera> h(camera);
  Tween& t = DOFloat(
      camera->gameObject(), [h] { return h ? h->orthographicSize : 0.0f; },
      [h](float v) {
        if (h) h->orthographicSize = v;
      },
      to, duration);
  return t.SetLink(camera);
}

}  // namespace hh
