#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class Image;
class Object;
}  // namespace hh

namespace hh::game {

// The invitation to the pet mode: shown once per installation, when a player who has reached
// the pets opens them for the first time.
class PetModPopup : public Component {
 public:
  static constexpr const char* kCheckedKey = "petmodchecked";
  static constexpr int kUnlockLevel = 6;

  Handle<Object> popup;  // the card that pops in
  Handle<Image> bg;

  // Present in the preferences once the invitation was shown.
  static bool petModCheck();
  static void SetPetModCheck(bool value);

  // Shows the invitation when it was never shown and the pets are unlocked.
  bool Check();
  void _playPetMod();
  // The card's close control and the back key: the invitation was seen; nothing else happens.
  void _close();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace hh::game
