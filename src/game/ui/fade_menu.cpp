/*
 * Runs a screen transition over a blocking object: the block goes on at once, comes off after one
 * second as the fade out starts, and the whole menu hides half a second later.
 */
#include "game/ui/fade_menu.h"

#include "engine/scene/object.h"
#include "engine/time/sequence.h"
#include "game/ui/transition_ui.h"

namespace hh::game {

void FadeMenu::Start() {
  // Fade may have switched the object on before its first Start; hiding it then would cut that
  // transition short.
  if (!fading_) gameObject()->SetActive(false);
}

// A transition started while another runs takes over: the older one no longer clears or
// hides the screen under it.
void FadeMenu::Fade(std::function<void()> action) {
  // If a second Fade raises this from 1 to 2, the first sequence's steps still hold 1 and return
  // early.
  const int generation = ++generation_;
  fading_ = true;
  gameObject()->SetActive(true);
  FadeIn(std::move(action));
  StartSequence(this)
      .Wait(1.0f)
      .Then([this, generation] {
        if (generation != generation_) return;
        if (Object* block = blockObj.get()) block->SetActive(false);
        FadeOut();
      })
      .Wait(0.5f)
      .Then([this, generation] {
        if (generation != generation_) return;
        fading_ = false;
        gameObject()->SetActive(false);
      });
}

void FadeMenu::FadeIn(std::function<void()> action) {
  if (Object* block = blockObj.get()) block->SetActive(true);
  if (TransitionUI* t = transitionUI.get())
    t->FadeIn(std::move(action));
  else if (action)
    action();
}

void FadeMenu::FadeOut() {
  if (TransitionUI* t = transitionUI.get()) t->FadeOut();
}

}  // namespace hh::game
