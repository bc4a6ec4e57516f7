#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class Image;
}

namespace hh::game {

// The black full-screen image of the screen transition.
class TransitionUI : public Component {
 public:
  Handle<Image> fadeImg;
  std::function<void()> evt;

  void FadeIn(std::function<void()> action);
  void FadeOut();
  void EndFadeIn();

  static constexpr float kFadeSeconds = 0.5f;
};

}  // namespace hh::game
