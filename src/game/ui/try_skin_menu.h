#pragma once

#include "engine/scene/handle.h"
#include "game/ui/ui_menu.h"

namespace hh {
class Image;
class SkeletonGraphic;
}  // namespace hh

namespace hh::game {

class AnimatedButton;

// Offers the skin the reward bar filled up for, for a rewarded advert. Either answer ends the
// reward cycle.
class TrySkinMenu : public UIMenu {
 public:
  Handle<SkeletonGraphic> maleAnim, femaleAnim;
  Handle<AnimatedButton> btnSkip;
  Handle<Image> bg;

  void PressedTrySkin();
  void PressedLoseIt();

 protected:
  void OnShow() override;

 private:
  static void EndRewardCycle();
};

}  // namespace hh::game
