#pragma once

#include "engine/scene/component.h"

namespace hh::game {

// The invitation to the pet mode, shown by the main menu.
class PetModPopup : public Component {};

// The pet skin offered on every fifth pet level load; offers nothing until the pet mode is built.
class ChooseSkinPetModUI : public Component {
 public:
  void Check() {}
};

}  // namespace hh::game
