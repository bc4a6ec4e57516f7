/*
 * Fades a black image in over 0.5 s, runs an action once it is opaque, and fades it out again.
 */
#include "game/ui/transition_ui.h"

#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace hh::game {

void TransitionUI::FadeIn(std::function<void()> action) {
  evt = action;
  Image* img = fadeImg.get();
  // Without an image there is nothing to fade, but the action still runs, so the screen change
  // goes ahead.
  if (!img) {
    if (action) action();
    return;
  }
  DOTween::Kill(img->gameObject(), false);
  img->color = {0, 0, 0, 0};
  DOFade(img, 1, kFadeSeconds).SetEase(Ease::Linear).OnComplete([action] {
    if (action) action();
  });
}

void TransitionUI::FadeOut() {
  evt = nullptr;
  Image* img = fadeImg.get();
  if (!img) return;
  DOTween::Kill(img->gameObject(), false);
  DOFade(img, 0, kFadeSeconds).SetEase(Ease::Linear);
}

void TransitionUI::EndFadeIn() {
  if (evt) {
    // The action may call FadeOut, which clears `evt`; running a copy keeps the function alive
    // until it returns.
    auto action = evt;
    action();
  }
}

}  // namespace hh::game
