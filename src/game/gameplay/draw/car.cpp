/*
 * Runs one endless yoyo tween and flips the body after each two-second leg.
 */
#include "game/gameplay/draw/car.h"

#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace hh::game {

void Car::Start() {
  DOMove(gameObject(), targetPos, 2.0f)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo)
      .OnStepComplete([this] { OnStepComplete(); });
}

void Car::OnStepComplete() {
  const glm::vec3 s = gameObject()->localScale();
  // Facing is the sign of x: 1 becomes -1, then 1.
  gameObject()->SetLocalScale({-s.x, 1, 1});
}

}  // namespace hh::game
