/*
 * Scales a hint object up or down, with showHint making repeated calls in the same state do
 * nothing.
 */
#include "game/gameplay/draw/end_point.h"

#include "engine/scene/object.h"
#include "engine/tween/tween.h"

namespace hh::game {

void EndPoint::Start() {
  if (hintObj) hintObj->SetLocalScale(glm::vec3(0));
}

void EndPoint::ShowHint() {
  if (showHint) return;
  showHint = true;
  Object* hint = hintObj.get();
  if (!hint) return;
  // Ends a shrink still under way, so two tweens never pull at the scale together.
  DOTween::Kill(hint, false);
  hint->SetLocalScale(glm::vec3(0));
  DOScale(hint, glm::vec3(1), 0.25f).SetEase(Ease::OutBack);
}

void EndPoint::HideHint() {
  if (!showHint) return;
  showHint = false;
  Object* hint = hintObj.get();
  if (!hint) return;
  DOTween::Kill(hint, false);
  hint->SetLocalScale(glm::vec3(1));
  DOScale(hint, glm::vec3(0), 0.25f).SetEase(Ease::OutBack);
}

}  // namespace hh::game
