/*
 * Ties the back key to a screen by adding an escape detector with the given order. The variant
 * that takes a control name wraps the button press in an action and passes it to the other, so
 * both ignore back during a transition.
 */
#include "game/ui/back_key.h"

#include "engine/scene/object.h"
#include "game/toolkit/escape_detector.h"
#include "game/ui/animated_button.h"
#include "game/ui/fade_menu.h"

namespace hh::game::back_key {
namespace {

// A screen transition keeps touches off the controls until it is half done; back waits the same.
bool Fading() {
  FadeMenu* fade = FadeMenu::instance();
  return fade && fade->blockObj && fade->blockObj->activeInHierarchy();
}

}  // namespace

EscapeDetector* Bind(Object* screen, int order, std::function<void()> action) {
  auto* detector = screen->AddComponent<EscapeDetector>();
  detector->invokeOrder = order;
  // The listener is added even for an empty action, and the fade is checked at each press, not at
  // binding.
  detector->onEscape.AddListener([action = std::move(action)] {
    if (action && !Fading()) action();
  });
  return detector;
}

EscapeDetector* Bind(Object* screen, int order, const std::string& control) {
  Handle<Object> root(screen);
  return Bind(screen, order, [root, control] {
    // Looked up afresh on each press, so the button's present state decides.
    Object* found = root ? root->FindDeep(control) : nullptr;
    auto* button = found ? found->GetComponent<AnimatedButton>() : nullptr;
    if (button && button->interactable && button->isActiveAndEnabled()) button->Press();
  });
}

}  // namespace hh::game::back_key
