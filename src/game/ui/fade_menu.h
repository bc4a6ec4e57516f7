#pragma once

#include <functional>

#include "engine/scene/handle.h"
#include "engine/scene/singleton.h"

namespace hh::game {

class TransitionUI;

// The screen transition around every change of level or screen: dark in 0.5 s, the action
// while black, touches allowed again at 1 s, clear and hidden at 1.5 s.
class FadeMenu : public Singleton<FadeMenu> {
 public:
  Handle<Object> blockObj;
  Handle<TransitionUI> transitionUI;

  void Fade(std::function<void()> action);
  void FadeIn(std::function<void()> action);
  void FadeOut();

  void Start() override;

 private:
  int generation_ = 0;
  bool fading_ = false;
};

}  // namespace hh::game
