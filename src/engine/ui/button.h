#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace hh {

// A list of actions run in order, as buttons carry them.
class Action {
 public:
  void AddListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void Invoke() const {
    const auto copy = listeners_;  // a listener may rebind the button
    for (auto& f : copy)
      if (f) f();
  }
  size_t size() const { return listeners_.size(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

// A plain clickable control.
class Button : public Component, public IPointerClickHandler {
 public:
  bool interactable = true;
  Action onClick;

  void OnPointerClick(const PointerEventData&) override {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
  }
};

}  // namespace hh
