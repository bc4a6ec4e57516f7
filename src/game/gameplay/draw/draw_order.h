#pragma once

namespace hh::game {

// Where each piece of a drawing level stands in the drawing, back to front (renderers' sorting
// order). Pieces of one order overlap in the order the loader builds them.
struct DrawOrder {
  static constexpr int kBackdrop = -1000;  // the room, far behind everything the level places
  static constexpr int kOrnament = -999;   // hung on the room's wall
  static constexpr int kGoalShape = 1;     // the tinted box standing in for a goal without art
  static constexpr int kGoal = 2;          // toilet or door
  static constexpr int kSign = 3;          // the goal's sign
  static constexpr int kSwitch = 3;
  static constexpr int kBlocker = 4;
  static constexpr int kTrap = 5;
  static constexpr int kGold = 6;
  static constexpr int kDoor = 6;  // a switch's door
  static constexpr int kCar = 7;
  static constexpr int kMonster = 8;
  static constexpr int kHint = 9;
  static constexpr int kLine = 10;         // a line being drawn or walked
  static constexpr int kInvalidLine = 11;  // the part of a line that may not be drawn
  static constexpr int kCharacter = 20;
  static constexpr int kEffects = 100;  // one-shot effects, over every piece
};

}  // namespace hh::game
