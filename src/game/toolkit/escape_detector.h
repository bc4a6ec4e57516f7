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

  // Enabled detectors, lowest invokeOrder first.
  static const std::vector<EscapeDetector*>& escapers() { return escapers_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Remove();

  static inline std::vector<EscapeDetector*> escapers_;
  // A detector that opens or closes others while answering must not hand the same press on.
  static inline long answeredFrame_ = -1;
};

}  // namespace hh::game
