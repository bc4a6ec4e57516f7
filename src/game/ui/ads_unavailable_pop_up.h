#pragma once

#include "engine/scene/component.h"

namespace hh {
struct Template;
}

namespace hh::game {

// Tells the player that no advert is available. The menu manager only switches it on, so it
// pops itself in whenever it is switched on; its button closes it through its Popup.
class AdsUnavailablePopUp : public Component {
 public:
  static constexpr const char* kPath = "UI/AdsUnavailablePopUp";

  void OnEnable() override;
  void OnDisable() override;
};

// The template the menu manager shows when a rewarded advert is asked for and none is there.
const Template* AdsUnavailablePopUpTemplate();

// The same kind of notice, thanking the player for a good rating where there is no page to
// rate the game on.
class ThanksPopUp : public AdsUnavailablePopUp {
 public:
  static constexpr const char* kPath = "UI/ThanksPopUp";
};

}  // namespace hh::game
