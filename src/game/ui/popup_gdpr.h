#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh::game {

class AnimatedButton;
class LoadingManager;

// Asks once per install whether adverts may be personalised; the start-up waits for the answer.
class PopupGDPR : public Component {
 public:
  static constexpr const char* kConsentKey = "IronSource_Consent";
  static constexpr int kAgreed = 1;
  static constexpr int kDeclined = 2;

  Handle<AnimatedButton> btnAgree;
  Handle<AnimatedButton> btnNoAgree;
  Handle<LoadingManager> loadingManager;

  void SetUp(LoadingManager* manager);
  void OnClickAgree();
  void OnClikNoAgree();

 private:
  void Answer(int value);
};

}  // namespace hh::game
