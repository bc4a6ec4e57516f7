#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace hh {
class RectTransform;
}

namespace hh::game {

// The base of every screen. The base steps of start, Show and Hide always run first and in
// one place; a menu adds its own in OnStart, OnShow and OnHide.
class UIMenu : public Component {
 public:
  bool canCache = true;
  bool isPopup = true;
  Handle<RectTransform> rect;

  void Show();
  void Hide();
  void Start() final;
  void OnEnable() final;
  void OnDisable() final;

 protected:
  virtual void OnStart() {}
  virtual void OnShow() {}
  virtual void OnHide() {}

 private:
  bool visible_ = false;
};

}  // namespace hh::game
