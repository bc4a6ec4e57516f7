#pragma once

namespace hh::game {

// For a level played straight from the command line: the game view without the start-up, the
// home screen put away and the in-game menu up, so the level ends on the real win and lose
// screens and their buttons go on as in the game.
void BuildLevelView();

}  // namespace hh::game
