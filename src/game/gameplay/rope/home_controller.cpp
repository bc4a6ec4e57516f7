/*
 * Init moves the rope's navigator to the exit point and starts the rope in the exit's direction.
 * It needs the parent level with its rope and navigator, and does nothing if one is absent.
 */
#include "game/gameplay/rope/home_controller.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "game/gameplay/rope/level_controller.h"
#include "game/gameplay/rope/rope_controller.h"

namespace hh::game {

void HomeController::SetConnectedRope(RopeController* rope) {
  if (rope == _connectedRope.get()) return;
  _connectedRope = rope;
  Debug::Log(rope ? "connected" : "AtHome");
}

void HomeController::Init(bool first) {
  isFirstHome = first;
  auto* level = GetComponentInParent<RopeRescue::LevelController>();
  RopeController* rope = level ? level->rope.get() : nullptr;
  HomeExitPointController* exit = exitPoint.get();
  if (!rope || !exit || !rope->navigator) return;
  Object* nav = rope->navigator->CacheTransform();
  nav->SetPosition(exit->gameObject()->position());
  const float a = glm::radians(exit->initAngle);
  const glm::vec2 v{std::cos(a), std::sin(a)};
  // The whole direction is reversed, not just x: at 30 degrees (0.87, 0.5) becomes (-0.87, -0.5).
  const float s = level->dirLeftCharacter ? -1.0f : 1.0f;
  rope->Init(glm::vec2(nav->position()) + s * v);
}

HomeController* HomeChild::main() {
  // The parent search repeats only while no home is held.
  if (!_main) _main = GetComponentInParent<HomeController>();
  return _main.get();
}

bool HomeAdmissionPoint::isFit(glm::vec2 p) const {
  // A point exactly on the circle counts as inside.
  return admissionRadius >= glm::distance(glm::vec2(gameObject()->position()), p);
}

}  // namespace hh::game
