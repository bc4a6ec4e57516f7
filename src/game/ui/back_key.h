#pragma once

#include <functional>
#include <string>

namespace hh {
class Object;
}

namespace hh::game {

class EscapeDetector;

// The phone's back key (Escape in the window). Every screen carries one detector; what lies on
// top has the higher order, so back always answers for the screen the player is looking at.
namespace back_key {

enum Order {
  kHome = 0,       // the main menu and the in-game menu
  kScreen = 20,    // full screens opened from them: the level list, the shops; the rooms also
                   // open over the win card, and the later of equals answers
  kResult = 20,    // win, lose and the mode transition
  kPopup = 30,     // settings, rate, bonus and skin offers, the pet invitation
  kNotice = 40,    // the no-advert popup, over whatever asked for the advert
  kQuestion = 50,  // the quit question
  kConsent = 60,   // the consent popup swallows back: it needs an answer
  kAdvert = 70,    // a full-screen advert lies over everything, the consent question included
};

// Back presses the control named `control` under `screen`, when it is shown and pressable:
// back does exactly what that button does, and nothing while the button would do nothing.
EscapeDetector* Bind(Object* screen, int order, const std::string& control);
// Back runs `action` (nothing for an empty one, which still keeps the press from screens below).
EscapeDetector* Bind(Object* screen, int order, std::function<void()> action);

}  // namespace back_key
}  // namespace hh::game
