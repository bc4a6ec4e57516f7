#pragma once

#include <string>

#include "game/toolkit/multiple_touch_behaviour.h"
#include "game/toolkit/multiple_touch_poll_variants.h"

namespace hh::game {

// A touch surface that hands each new touch to the best-matching sub-controller carrying its
// tag. One finger at a time is forwarded; a second finger on the surface ends that drag.
class MultipleObjectTouchBehaviour : public MultipleTouchBehaviour {
 public:
  std::string touchTag;
  int count = 0;  // fingers down on this surface
  MultipleTouchController::TouchRef currentTouch;

 protected:
  void SetUp() override;

 private:
  void OnNewTouch(const MultipleTouchController::TouchRef& touch);
};

// The per-physics-step and after-frame dispatchers: each new touch goes straight to the chosen
// sub-controller, or is dropped.
class MultipleObjectTouchFixedUpdateBehaviour : public MultipleTouchFixedUpdateBehaviour {
 public:
  std::string touchTag;

 protected:
  void SetUp() override;
};

class MultipleObjectTouchLateUpdateBehaviour : public MultipleTouchLateUpdateBehaviour {
 public:
  std::string touchTag;

 protected:
  void SetUp() override;
};

}  // namespace hh::game
