#pragma once

namespace hh::game {

// For a level played straight from the command line: the game view without the start-up and
// with the home screen put away, so the level ends on the real win and lose screens and their
// buttons go on as in the game. The caller shows the in-game menu once the level is loaded.
void BuildLevelView();

}  // namespace hh::game
