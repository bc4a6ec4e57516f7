#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace hh::game {

// A reset button for testers: wipes every preference, then quits.
class ClearPlayerPref : public Component {
 public:
  void clearAllPlayerPref();

  // How the app quits; the platform sets it. Without it the wipe still happens.
  std::function<void()> quit;
};

}  // namespace hh::game
