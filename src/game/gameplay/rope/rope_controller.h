#pragma once

#include <climits>
#include <stdexcept>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/physics_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/world.h"
#include "game/gameplay/rope/poly_func.h"
#include "game/gameplay/rope/rope_navigator_controller.h"
#include "game/gameplay/rope/rope_point.h"

namespace hh {
class LineRenderer;
}

namespace hh::game {

namespace RopeRescue {
class LevelController;
}

// A move of the rope that cannot be carried out. The console catches it and logs it once.
class RopeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The rope from the home's exit to the navigator. No physics: after every move the rope keeps
// the points that can no longer see the navigator (they are its bends) and lays the rest
// straight again, so it wraps round a corner as the end sweeps past and unwraps on the way back.
class RopeController : public Component {
 public:
  static inline WorldSlot<RopeController> instance;

  // Bad data must never turn into an endless or enormous rope.
  static constexpr int kMaxPoints = 4000;
  static constexpr float kFarAway = 10000;

  int layermaskObstacle = 0;
  float lineWidth2 = 0.1f;
  float segmentDistance = 0.1f;
  float hemDistance = 0.1f;
  float DragDistance = 0.1f;
  Handle<RopeNavigatorController> navigator;
  Handle<LineRenderer> line;
  bool debug = true;
  bool hasPicked = false;
  RopePoint points;
  glm::vec2 naviPos{0, 3};
  int hemLayerMask = INT_MIN;

  // Where the obstacle snapshots come from when no rope level is being played (tools, tests).
  PolyFunc::Colls ownColls;

  void Awake() override;

  void Init(glm::vec2 navigatorPosition);
  glm::vec2 GetNavigatorPosition() const;
  // Throws RopeError when the move cannot be carried out (see the .cpp).
  void SetNavigatorPosition(glm::vec2 worldPosition);
  glm::vec2 GetHemPosition(glm::vec2 from, float radius, glm::vec2 to, float hemDistance);
  // Null when the last point has no free view of the navigator. Valid until the points change.
  RopePoint::Point* getFirstFreePoint();
  void RePositionPoint(RopePoint::Point* firstFreePoint);
  void RePositionFreePoint(RopePoint::Point* firstFreePoint);
  void RemovePoints(int fromIndex);
  void updateLength();
  void UpdateLine(int startIndex);
  void UpdatePointIndex();
  std::vector<glm::vec3> GetPositions() const;
  float GetWidth() const;

  static float vector2ToAngle(glm::vec2 v);
  static float normalizedAngle(float angle);
  RaycastHit2D cast(glm::vec2 castFrom, float radius, glm::vec2 castTo) const;

  // The snapshots the rope tests against: the current rope level's, else ownColls.
  const PolyFunc::Colls& colls() const;

 private:
  void PlaceNavigator(glm::vec2 p);

  static constexpr int kFreeRun = 16;
  PolyFunc::Nearby nearby_;  // getFirstFreePoint's scratch, kept for its room

  mutable Handle<RopeRescue::LevelController> level_;
};

}  // namespace hh::game
