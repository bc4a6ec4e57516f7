#pragma once

#include "engine/scene/component.h"

namespace hh::game {

// The app-open advert controller of the loading scene. No app-open advert service exists yet,
// so starting it shows nothing.
class GA_AOAController : public Component {
 public:
  void Init() {}
};

}  // namespace hh::game
