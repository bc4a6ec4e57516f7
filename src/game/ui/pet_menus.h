#pragma once

namespace hh::game {

// The pet mode's two panels of the game view: the invitation ("UI/PetModPopup") and the skin
// offer ("UI/ChooseSkinPetModUI").
void RegisterPetMenus();

}  // namespace hh::game
