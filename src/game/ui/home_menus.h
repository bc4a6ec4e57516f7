#pragma once

namespace hh::game {

// The in-game menu, the main menu and the level list with its entry.
void RegisterHomeMenus();

}  // namespace hh::game
