/*
 * Each move first kills the tweens still running on its target, so an overlapping open and close
 * never drive the same alpha or scale together; either pointer may be null.
 */
#include "game/ui/popup_tweens.h"

#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace hh::game::popup_tweens {

void Open(Image* bg, Object* popup) {
  if (bg) {
    DOTween::Kill(bg->gameObject(), false);
    bg->color = {0, 0, 0, 0};
    DOFade(bg, 0.85f, 0.25f).SetEase(Ease::Linear);
  }
  if (popup) {
    DOTween::Kill(popup, false);
    popup->SetLocalScale(glm::vec3(0));
    DOScale(popup, 1.0f, 0.5f).SetEase(Ease::OutBack);
  }
}

void Close(Image* bg, Object* popup, std::function<void()> done) {
  if (bg) {
    DOTween::Kill(bg->gameObject(), false);
    DOFade(bg, 0, 0.1f).SetEase(Ease::Linear);
  }
  // With no panel there is no tween to wait for, so `done` runs at once, before the veil has
  // faded.
  if (!popup) {
    if (done) done();
    return;
  }
  DOTween::Kill(popup, false);
  DOScale(popup, 0.0f, 0.25f).SetEase(Ease::InBack).OnComplete(std::move(done));
}

}  // namespace hh::game::popup_tweens
