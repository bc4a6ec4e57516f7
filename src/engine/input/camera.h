#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace hh {

class Tween;

// An orthographic camera looking down +z from its object's position. It shows
// 2 * orthographicSize world units of height and as much width as the screen's aspect allows.
// Screen points are pixels with the origin at the bottom left, y up; their z is the distance in
// front of the camera.
class Camera : public Component {
 public:
  float orthographicSize = 5.0f;

  // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr without one.
  static Camera* main();
  static int allCamerasCount();

  float aspect() const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

  // The camera-size tween, owned by this camera.
  Tween& DOOrthoSize(float to, float duration);

  void OnEnable() final;
  void OnDisable() final;
};

}  // namespace hh
