#pragma once

#include "engine/scene/singleton.h"

namespace hh::game {

// Fits the main camera to the screen: screens narrower than 9:16 get a larger size so the
// play field keeps its width; wider ones keep the scene's size, and so its height.
class CameraResize : public Singleton<CameraResize> {
 public:
  static constexpr float kReferenceAspect = 0.5625f;

  float orthor = 0;

  // Back to the fitted framing, after a level zoomed or moved the camera.
  void ResetOrthor();

  // The fitted size for a scene size and a screen aspect (width / height).
  static float FitSize(float sceneSize, float aspect);

  void Start() override;
  // A window resized across 9:16 fits again, keeping whatever zoom the level has on.
  void Update() override;

 private:
  float sceneSize_ = 0, aspect_ = 0;
};

}  // namespace hh::game
