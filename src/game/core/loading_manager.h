#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class Image;
class Object;
}  // namespace hh

namespace hh::game {

class PopupGDPR;
class GA_AOAController;

// The start-up of the loading scene: profile, consent, services, a 6 s splash and a 2 s
// progress bar, then the loading view makes way for the game view.
class LoadingManager : public Component {
 public:
  static constexpr float kSplashSeconds = 6.0f;
  static constexpr float kFillSeconds = 2.0f;

  Handle<Object> scene1;
  Handle<Object> scene2;
  Handle<Image> loadingImg;
  Handle<Object> vfx;
  Handle<Object> loadingObj;
  Handle<PopupGDPR> popupGDPR;
  Handle<GA_AOAController> aoaController;

  // Continues once consent is settled.
  void LoadData();

  void Start() override;

 private:
  bool loading_ = false;
};

}  // namespace hh::game
