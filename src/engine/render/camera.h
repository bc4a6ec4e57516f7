#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/world.h"

namespace hh {

// An orthographic camera looking down -z at the xy plane. orthographicSize is half the
// visible height in world units; the width follows the screen's aspect.
class Camera : public Component {
 public:
  float orthographicSize = 8;
  glm::vec4 backgroundColor{0.55f, 0.82f, 0.95f, 1};

  // The camera tagged "MainCamera", else the first one made; nullptr without any.
  static Camera* main();

  float aspect() const;
  glm::vec2 viewSize() const;  // world units, width and height
  // Screen pixels (origin bottom left) with any z, to world units on the camera's plane; z of
  // the result is the camera's z plus the given z, as the engine we mirror does.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline WorldSlot<Camera> main_;
};

class Tween;

// The camera-size tween, owned by the camera's object (DOTween::Kill on it stops it too).
Tween& DOOrthoSize(Camera* camera, float to, float duration);

}  // namespace hh
