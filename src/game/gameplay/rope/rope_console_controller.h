#pragma once

#include <functional>
#include <limits>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/handle.h"
#include "game/toolkit/multiple_touch_behaviour.h"

namespace hh {
class Camera;
}

namespace hh::game {

// Turns one finger into moves of the current rope's end. A drag only sets a target; every frame
// the end chases it by at most maxDragPerFrame and turns to point back along the rope. Lifting
// the finger while the end rests on the goal sends the character along the rope.
class RopeConsoleController : public MultipleTouchBehaviour {
 public:
  static constexpr float kGoalRadius = 0.5f;
  static constexpr float kTurnDegreesPerSecond = 50000;

  float maxDragPerFrame = 0.5f;
  int layermaskTarget = 0;
  Handle<Camera> mainCamera;
  std::function<void()> stopTouch = [] {};
  bool canControl = true;
  glm::vec2 ropeNavigatorPosition{std::numeric_limits<float>::quiet_NaN()};
  // The touch that steers, shared by all of the console's touches.
  MultipleTouchController::TouchRef currentTouch;

  void StopTouch();
  bool isPickAtGoal(glm::vec2 worldPosition) const;

  void Update() override;
  void OnEnable() override;

 protected:
  void SetUp() override;

 private:
  struct TouchState;
  void OnNewTouch(const MultipleTouchController::TouchRef& touch);
  void Step();
  void Turn();
  // Each distinct fault once, so a fault that repeats every frame is one line, not thousands.
  void Report(const std::string& message);

  std::string lastReport_;
};

}  // namespace hh::game
