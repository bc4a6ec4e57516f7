#pragma once

#include "engine/scene/singleton.h"

namespace hh::game {

// Fits the camera to the screen. The level framing comes with the screen fitting; until then a
// level keeps the camera as it is.
class CameraResize : public Singleton<CameraResize> {
 public:
  void ResetOrthor() {}
};

}  // namespace hh::game
