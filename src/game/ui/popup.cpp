/*
 * Shows and hides a popup, with events fired around both steps. Popup switches the object on and
 * passes the "show" flag to a PopupAnimator on the same object, if there is one. The animator
 * tweens scale and fade, and at the end of closing calls back into fullyHide, which switches the
 * object off.
 */
#include "game/ui/popup.h"

#include <cstring>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"

namespace hh::game {

PopupAnimator* Popup::Anim() {
  if (!anim) anim = GetComponent<PopupAnimator>();
  return anim.get();
}

void Popup::show() {
  popupEvent.onPotentialShow.Invoke();
  gameObject()->SetActive(true);
  if (PopupAnimator* a = Anim()) a->SetBool("show", true);
  popupEvent.onShow.Invoke();
}

void Popup::hide() {
  popupEvent.onPotentialHide.Invoke();
  if (PopupAnimator* a = Anim())
    a->SetBool("show", false);
  else
    fullyHide();
  // With an animator this fires as the shrinking starts, while the popup is still active for
  // another 0.25 s.
  popupEvent.onHide.Invoke();
}

void Popup::fullyHide() {
  gameObject()->SetActive(false);
}
void Popup::DestroyMe() {
  Destroy(gameObject());
}

void PopupAnimator::SetBool(const char* name, bool value) {
  if (std::strcmp(name, "show") != 0) return;
  Object* target = panel ? panel.get() : gameObject();
  // Reopening during a close must drop the closing tween, or its completion would hide the popup
  // just shown.
  DOTween::Kill(target, false);
  auto* group = GetComponent<CanvasGroup>();
  if (group) DOTween::Kill(gameObject(), false);
  if (value) {
    target->SetLocalScale(glm::vec3(0.6f));
    DOScale(target, 1.0f, kSeconds).SetEase(Ease::OutBack);
    if (group) {
      group->alpha = 0;
      // The fade-in takes 0.15 s, so the panel is fully opaque before its 0.25 s bounce settles.
      DOFade(group, 1, kSeconds * 0.6f).SetEase(Ease::Linear);
    }
  } else {
    Handle<Popup> popup(GetComponent<Popup>());
    Handle<Object> self(gameObject());
    DOScale(target, 0.6f, kSeconds).SetEase(Ease::InBack).OnComplete([popup, self] {
      if (popup)
        popup->fullyHide();
      else if (self)
        self->SetActive(false);
    });
    if (group) DOFade(group, 0, kSeconds).SetEase(Ease::Linear);
  }
}

}  // namespace hh::game
