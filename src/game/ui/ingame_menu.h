#pragma once

#include "game/ui/ui_menu.h"

namespace hh::game {

// The overlay shown while a level is played. Its label and buttons come with the menus.
class IngameMenu : public UIMenu {};

}  // namespace hh::game
