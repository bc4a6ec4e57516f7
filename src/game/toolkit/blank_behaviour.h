#pragma once

#include <array>

#include "engine/scene/component.h"
#include "game/toolkit/toolkit_event.h"

namespace hh::game {

// Lets a scene hang actions on the moments of a component's life without writing one.
class BlankBehaviour : public Component {
 public:
  enum Moment { kAwake = 0, kStart, kOnEnable, kUpdate, kOnDisable, kOnDestroy, kMomentCount };
  std::array<ToolkitEvent<>, kMomentCount> events;

  void Destroy();

  void Awake() override { events[kAwake].Invoke(); }
  void Start() override { events[kStart].Invoke(); }
  void OnEnable() override { events[kOnEnable].Invoke(); }
  void Update() override { events[kUpdate].Invoke(); }
  void OnDisable() override { events[kOnDisable].Invoke(); }
  void OnDestroy() override { events[kOnDestroy].Invoke(); }
};

}  // namespace hh::game
