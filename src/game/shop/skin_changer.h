#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "game/profile/e_type_character.h"

namespace hh {
class SkeletonAnimation;
class SkeletonGraphic;
class SkeletonPlayer;
}  // namespace hh

namespace hh::game {

// Wears `skin` on a rig at its setup pose. A rig not yet built wears it when it is.
void WearSkin(SkeletonPlayer* player, const std::string& skin);

// The rig of a world or an interface skeleton, whichever is set.
struct SkeletonRef {
  Handle<SkeletonAnimation> skeletonAnimation;
  Handle<SkeletonGraphic> skeletonGraphic;
  SkeletonPlayer* get() const;
};

// Puts the worn skin of its character type on the win-animation rig when it starts, and again
// whenever it comes back on: a pooled effect shown again must wear today's skin.
class SkinChanger : public Component {
 public:
  game::eTypeCharacter eTypeCharacter = game::eTypeCharacter::Male;
  SkeletonRef skeletonAnimation;

  void Start() override;
  void OnEnable() override;

 private:
  void Apply();
  bool started_ = false;
};

// Keeps a toilet rig in the worn toilet: at start, on every "ChangeToilet", and when it comes back
// on (a pooled copy hears nothing while it is off).
class ToiletChangeEvent : public Component {
 public:
  SkeletonRef skeletonAnimation;

  void Start() override;
  void OnEnable() override;
  void Apply();

 private:
  bool started_ = false;
};

// Resets a toilet rig's slots when a female skin is chosen (her skins may dress the toilet's
// slots on preview rigs).
class ToiletChanger : public Component {
 public:
  SkeletonRef anim;

  void Start() override;
};

}  // namespace hh::game
