#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/gameplay/rope/polygon_collider_2d_mirror.h"

namespace hh {
class Object;
class PolygonCollider2D;
}  // namespace hh

namespace hh::game {

class EndPoint;
class HomeController;
class ObstacleController;
class RopeController;

namespace RopeRescue {

class CharacterController;

// The root of a Rope Rescue level. When it starts it snapshots every obstacle outline for the
// rope, starts the rope at the home and finds the goal's highlight.
class LevelController : public Component {
 public:
  std::vector<Handle<ObstacleController>> obstacles;
  std::vector<Handle<PolygonCollider2D>> _colls;
  std::vector<PolygonCollider2DMirror> colls;
  bool dirLeftCharacter = false;
  bool dirLeftToilet = false;
  Handle<HomeController> home;
  Handle<RopeController> rope;
  Handle<Object> goal;
  Handle<EndPoint> endPoint;
  Handle<CharacterController> character;
  Handle<Object> toilet;
  Handle<Object> hint;
  // Shows the hint from the start, as a first level does.
  bool hintVisible = false;

  void ActiveHint(bool active);
  void RecycleLevel();

  void Start() override;
};

}  // namespace RopeRescue
}  // namespace hh::game
