#pragma once

#include "engine/scene/component.h"

namespace hh::game {

// The overlay shown while a level is played. Its label and buttons come with the menus.
class IngameMenu : public Component {
 public:
  void Show() {}
};

}  // namespace hh::game
