#pragma once

namespace hh::game {

// Registers the game's scenes and templates with the engine. Called once at start.
void RegisterGame();

}  // namespace hh::game
