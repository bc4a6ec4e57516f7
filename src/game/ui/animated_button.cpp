/*
 * A press shrinks the target, a release or disabling undoes it, and isCLicked remembers whether
 * the shrink is in force. The click is a separate event and ends in Press, which other code can
 * also call directly.
 */
#include "game/ui/animated_button.h"

#include "engine/scene/object.h"
#include "game/audio/sound_manager.h"

namespace hh::game {
namespace {
constexpr float kPressScale = 0.9f;
}

void AnimatedButton::OnPointerDown(const PointerEventData& data) {
  if (!interactable || data.pointerId < -1) return;
  if (Object* t = tf.get(); t && !isCLicked) {
    // Relative to the current scale: 1.2 becomes 1.08, and the division on release brings back
    // 1.2. The flag stops a second finger from shrinking it further to 0.972.
    t->SetLocalScale(t->localScale() * kPressScale);
    isCLicked = true;
  }
}

void AnimatedButton::OnPointerUp(const PointerEventData&) {
  if (!interactable) return;
  if (Object* t = tf.get(); t && isCLicked) {
    t->SetLocalScale(t->localScale() / kPressScale);
    isCLicked = false;
  }
}

void AnimatedButton::OnPointerClick(const PointerEventData&) {
  if (!interactable || !isActiveAndEnabled()) return;
  Press();
}

void AnimatedButton::Press() {
  // interactable isn't tested here, so direct callers such as the back key check it first.
  if (!gameObject()->activeInHierarchy()) return;
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound("Button");
  onClick.Invoke();
}

// A button hidden mid-press would otherwise stay shrunk.
void AnimatedButton::OnDisable() {
  if (Object* t = tf.get(); t && isCLicked) {
    t->SetLocalScale(t->localScale() / kPressScale);
    isCLicked = false;
  }
}

}  // namespace hh::game
