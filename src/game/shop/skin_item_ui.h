#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/profile/e_type_character.h"

namespace hh {
class Object;
}

namespace hh::game {

class AnimatedButton;

// One skin of the skin shop, with its three badges: unlock (an advert), wear, and worn.
class SkinItemUI : public Component {
 public:
  game::eTypeCharacter eTypeCharacter = game::eTypeCharacter::Male;
  int id = 0;
  Handle<Object> buyObj, useObj, usedObj;
  Handle<AnimatedButton> buyBtn, useBtn;
  bool isUsing = false;

  // The badges from the profile.
  void Init();
  void PressedBuyBtn();
  void PressedUseBtn();
  // "ChangeSkin": another skin of this character was put on.
  void ChangeSkin();

  void Start() override;
};

}  // namespace hh::game
