#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/gameplay/draw/level_data.h"

namespace hh::game {

// Where each character stood on every frame of a won walk, in the file's order of characters;
// the first entry is the frame the walk began.
using Walks = std::vector<std::vector<glm::vec2>>;

// What makes a won solution fragile: a player's finger is never the hint's, and a slightly
// different line moves a walker a few frames earlier or later along its way, or a little to the
// side. Finds two walkers that would meet a few frames off, a walker that reaches a door just
// after its switch opened it, one that crosses or grazes a car's road (the car is wherever the
// drawing time left it), and one that grazes a trap or a sleeping monster's reach.
std::vector<std::string> MarginProblems(const LevelData& level, const Walks& walks);

struct WalkMargin {
  // Less time than this between two walkers at a crossing, or between a switch and its door.
  static constexpr int kFrames = 6;
  // Less room than this between a walker and a trap or a monster's reach, in world units.
  static constexpr float kRoom = 0.1f;
  // A moving car meets a walker a little before their boxes touch, so its road wants more.
  static constexpr float kRoadRoom = 0.2f;
};

}  // namespace hh::game
