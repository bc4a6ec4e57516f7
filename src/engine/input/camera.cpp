/*
 * Keeps the list of enabled cameras and maps points between screen pixels and the world. OnEnable
 * and OnDisable maintain the list that main() and allCamerasCount() read. Both mappings go through
 * the camera's own frame, where orthographicSize is half the visible height, so for a positive
 * size one undoes the other as long as screen, object and size stay the same.
 */
#include "engine/input/camera.h"

#include <algorithm>
#include <vector>

#include "engine/input/screen.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace hh {
namespace {
// Live cameras in the order they were enabled.
std::vector<Camera*>& Live() {
  static std::vector<Camera*> live;
  return live;
}
}  // namespace

Camera* Camera::main() {
  for (Camera* c : Live())
    if (c->CompareTag("MainCamera")) return c;
  return Live().empty() ? nullptr : Live().front();
}

int Camera::allCamerasCount() { return int(Live().size()); }

void Camera::OnEnable() { Live().push_back(this); }
void Camera::OnDisable() { std::erase(Live(), this); }

float Camera::aspect() const { return float(Screen::width()) / float(Screen::height()); }

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  const float halfH = orthographicSize, halfW = orthographicSize * aspect();
  // Pixels become -1..1, then world units: at size 5 on a 1080 x 1920 screen halfW is 2.8125, so
  // pixel (1080, 960) gives local (2.8125, 0).
  const glm::vec3 local{(screen.x / float(Screen::width()) * 2.0f - 1.0f) * halfW,
                        (screen.y / float(Screen::height()) * 2.0f - 1.0f) * halfH, screen.z};
  return gameObject()->position() + gameObject()->rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const float halfH = orthographicSize, halfW = orthographicSize * aspect();
  // The position comes off before the rotation is undone, the reverse of ScreenToWorldPoint.
  const glm::vec3 local = glm::inverse(gameObject()->rotation()) * (world - gameObject()->position());
  // A zero-sized camera sees nothing; map everything to the centre rather than to infinity.
  const float x = halfW > 0 ? local.x / halfW : 0.0f;
  const float y = halfH > 0 ? local.y / halfH : 0.0f;
  return {(x + 1.0f) * 0.5f * float(Screen::width()), (y + 1.0f) * 0.5f * float(Screen::height()), local.z};
}

Tween& Camera::DOOrthoSize(float to, float duration) {
  return Tween::Float(
      this, [this] { return orthographicSize; }, [this](float v) { orthographicSize = v; }, to, duration);
}

}  // namespace hh
