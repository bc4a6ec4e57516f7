#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh::game {

class GA_AOAController;
class IronSourceManager;

// Shows the app-open advert when the game comes back to the foreground, unless a full-screen
// advert of the mediation is what the player is looking at.
class ForAOAOnly : public Component {
 public:
  Handle<IronSourceManager> isManager;
  Handle<GA_AOAController> aoacontroller;
  bool isShowingAd = false;

  void SetShowAd(bool value) { isShowingAd = value; }
  void OnAppStateChanged(bool foreground);

  void Awake() override;
  void OnDestroy() override;

 private:
  int subscription_ = 0;
};

}  // namespace hh::game
