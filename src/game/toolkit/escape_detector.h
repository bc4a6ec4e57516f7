#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/toolkit/toolkit_event.h"

namespace hh::game {

// The back key goes to one listener only: the enabled detector with the highest invokeOrder,
// and among equals the one enabled last, so whatever opened on top answers first.
class EscapeDetector : public Component {
 public:
  ToolkitEvent<> onEscape;
  int invokeOrder = 0;

  // The current world's enabled detectors, lowest invokeOrder first.
  static const std::vector<EscapeDetector*>& escapers();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  // A world's detectors: each run has its own, and its frames counted afresh.
  struct Escapers {
    std::vector<EscapeDetector*> list;
    // A detector that opens or closes others while answering must not hand the same press on.
    long answeredFrame = -1;
  };
  Escapers* Own() const;
  void Remove();
};

}  // namespace hh::game
