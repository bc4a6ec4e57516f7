#pragma once

#include <string>
#include <vector>

#include "game/gameplay/draw/level_data.h"

namespace hh::game {

// What the file alone shows a level maker before a player finds it: a character or goal where a
// finger cannot reach it (under the menu bar, the hint and skip buttons, or off a narrow phone),
// and a character that would lose before it walks (inside a trap, a car's road, a shut door, a
// monster, or touching another character), and two characters so close that a touch on one may
// start the other's line. One message per fault, naming the pieces by their
// place in the file.
std::vector<std::string> LayoutProblems(const LevelData& level);

// The part of the screen every phone shows and no button covers; docs/levels.md explains it.
struct SafeArea {
  static constexpr float kLeft = -3.6f, kRight = 3.6f, kBottom = -6, kTop = 5.5f;
  // The hint and skip buttons sit in the bottom corners, beyond this x either way...
  static constexpr float kSideColumn = 2.4f;
  // ...so a character out there stands this high at least: a touch around it misses the buttons.
  static constexpr float kSideColumnFloor = -4.9f;
  // A goal's sign hangs above it and must stay clear of the menu bar: its top edge at most here.
  static constexpr float kGoalTop = 4.45f;
};

}  // namespace hh::game
