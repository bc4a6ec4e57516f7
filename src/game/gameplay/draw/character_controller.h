#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/gameplay/draw/draw_types.h"

namespace hh {
class Object;
class LineRenderer;
class ParticleSystem;
class SkeletonAnimation;
}  // namespace hh

namespace hh::game {

class Toilet;

// A character of a drawing level. It takes the finger that lands on it, grows a line that never
// crosses a blocker, keeps the line only when it is released on a goal that accepts it, and
// later walks that line in exactly kWalkSeconds, whatever its length.
class CharacterController : public Component {
 public:
  static constexpr float kWalkSeconds = 3.0f;
  static constexpr float kTouchRadius = 1.0f;  // a touch this close to a character picks it
  static constexpr float kMinStep = 0.1f;      // shorter finger moves add no point
  static constexpr float kGoalProbe = 0.01f;   // the release ray, pointing +x
  static constexpr float kReactSeconds = 0.5f;  // the shake after a bump or a trap

  // Editor-set.
  int ID = 0;  // unique within the level
  game::eTypeCharacter eTypeCharacter = game::eTypeCharacter::Male;
  std::vector<Material> materials;              // one per brush id
  Handle<LineRenderer> lineRenderer;            // the valid line, world points
  Handle<LineRenderer> invalidLineRenderer;     // the blocked stretch, two points
  Handle<SkeletonAnimation> skeletonAnimation;  // the body; its parent is centerTrfm

  // State.
  std::vector<glm::vec3> fingerPositions;  // the valid line; the first is the touch-down point
  Handle<ParticleSystem> brushPS;          // the brush effect following the finger
  Handle<Toilet> myToilet;                 // the goal the last line ended on
  bool isValid = false;                    // a line is being drawn on this character
  bool findedToilet = false;               // a line was accepted; never cleared
  bool endgame = false;                    // the level was lost
  int scaleX = 1;                          // facing at rest: +1 people, -1 pets
  Handle<Object> centerTrfm;               // the body's parent, which a pet spins

  void RefreshBrush();
  bool FindedToilet() const { return findedToilet; }
  void Run();
  void Rotate(float vel);
  void OnWayPointChange(int index);
  void Heart();
  // Listener of "EndGame".
  void EndGame();

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void TouchDown(glm::vec3 p);
  void Release();
  void Grow(glm::vec3 p);
  void Arrive();
  // The hidden body's stand-in for the moment before the lose card: the same look, the "hurt"
  // pose with its comic face, a short shake and, from a bump, a hop away from `away`.
  void React(bool bump, glm::vec3 away);
};

}  // namespace hh::game
